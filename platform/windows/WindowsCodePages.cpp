/*
 * Implements the code page system on the Win32 converters. The constructor reads the ANSI and OEM
 * pages once, and the tags keep those values afterwards. Decode and Encode each call the converter
 * twice, first to size the output and then to fill it. SplitCharacters cuts bytes into characters
 * by probing how many bytes the converter accepts as valid. A failed conversion gives one
 * placeholder per input unit instead of throwing.
 */
#include "platform/windows/WindowsCodePages.h"

#include <windows.h>

#include <climits>
#include <string>

namespace keyloom {
namespace {

// Tries prefixes of one to four bytes and returns the first length the converter takes without
// error; 0 when none is valid, as for a lone lead byte at the end of the input.
std::size_t CharacterLengthAt(std::string_view bytes, CodePage page) {
  constexpr std::size_t kLongest = 4;
  for (std::size_t n = 1; n <= kLongest && n <= bytes.size(); ++n) {
    if (::MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(n),
                              nullptr, 0) > 0) {
      return n;
    }
  }
  return 0;
}

}  // namespace

WindowsCodePages::WindowsCodePages()
    : ansi_(static_cast<CodePage>(::GetACP())), oem_(static_cast<CodePage>(::GetOEMCP())) {}

std::u16string WindowsCodePages::Decode(std::string_view bytes, CodePage page) const {
  if (bytes.empty()) return std::u16string();
  // A length above INT_MAX cannot be passed to the API, so it takes the same fallback as an
  // unknown page.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::u16string(bytes.size(), 0xFFFD);
  const int in_size = static_cast<int>(bytes.size());
  const int needed = ::MultiByteToWideChar(page, 0, bytes.data(), in_size, nullptr, 0);
  if (needed <= 0) return std::u16string(bytes.size(), 0xFFFD);
  std::wstring wide(static_cast<std::size_t>(needed), L'\0');
  const int written = ::MultiByteToWideChar(page, 0, bytes.data(), in_size, wide.data(), needed);
  if (written <= 0) return std::u16string(bytes.size(), 0xFFFD);
  return std::u16string(wide.begin(), wide.begin() + written);
}

std::string WindowsCodePages::Encode(std::u16string_view text, CodePage page) const {
  if (text.empty()) return std::string();
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return std::string(text.size(), '?');
  // wchar_t is 16 bits on Windows, so each UTF-16 unit carries over unchanged.
  const std::wstring wide(text.begin(), text.end());
  const int in_size = static_cast<int>(wide.size());
  const int needed =
      ::WideCharToMultiByte(page, 0, wide.data(), in_size, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return std::string(text.size(), '?');
  std::string out(static_cast<std::size_t>(needed), '\0');
  const int written =
      ::WideCharToMultiByte(page, 0, wide.data(), in_size, out.data(), needed, nullptr, nullptr);
  if (written <= 0) return std::string(text.size(), '?');
  out.resize(static_cast<std::size_t>(written));
  return out;
}

std::vector<std::string_view> WindowsCodePages::SplitCharacters(std::string_view bytes,
                                                                CodePage page) const {
  std::vector<std::string_view> pieces;
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t length = 1;
    // Bytes below 0x80 count as one character without asking the system; a byte that starts no
    // valid character also counts as one, so the loop always moves forward.
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) {
      length = CharacterLengthAt(bytes.substr(i), page);
      if (length == 0) length = 1;
    }
    pieces.push_back(bytes.substr(i, length));
    i += length;
  }
  return pieces;
}

}  // namespace keyloom
