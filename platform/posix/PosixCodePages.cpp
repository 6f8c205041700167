#include "platform/posix/PosixCodePages.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <type_traits>

#include "bytestring/Utf8.h"

namespace keyloom {
namespace {

struct CharsetEntry {
  const char* name;  // as glibc's nl_langinfo(CODESET) spells it, and as iconv accepts it
  CodePage page;
};

// Windows code-page numbers of the character sets a POSIX locale commonly uses. A page's first
// entry names its conversion; a later entry of the same page is another name of that set.
// GB2312 is EUC-CN, Windows' 20936: Windows' 936 is GBK, which takes byte pairs GB2312 refuses.
constexpr CharsetEntry kCharsets[] = {
    {"ISO-8859-1", 28591}, {"ISO-8859-2", 28592},  {"ISO-8859-3", 28593},  {"ISO-8859-4", 28594},
    {"ISO-8859-5", 28595}, {"ISO-8859-6", 28596},  {"ISO-8859-7", 28597},  {"ISO-8859-8", 28598},
    {"ISO-8859-9", 28599}, {"ISO-8859-13", 28603}, {"ISO-8859-15", 28605}, {"KOI8-R", 20866},
    {"KOI8-U", 21866},     {"CP1250", 1250},       {"CP1251", 1251},       {"CP1252", 1252},
    {"CP1253", 1253},      {"CP1254", 1254},       {"CP1255", 1255},       {"CP1256", 1256},
    {"CP1257", 1257},      {"CP1258", 1258},       {"CP437", 437},         {"CP850", 850},
    {"CP866", 866},        {"SHIFT_JIS", 932},     {"GBK", 936},           {"GB2312", 20936},
    {"EUC-CN", 20936},     {"EUC-KR", 949},        {"BIG5", 950},          {"EUC-JP", 20932},
    {"TIS-620", 874},
};

// The C and POSIX locales' set is ASCII, which UTF-8 contains; it counts as UTF-8 so that text
// beyond ASCII still reaches the output instead of question marks.
constexpr const char* kUtf8Charsets[] = {"UTF-8", "ANSI_X3.4-1968", "ASCII", "US-ASCII"};

// Pages for the sets without a Windows number: far above every number in use for a set.
constexpr CodePage kFirstOwnPage = 0xF000;
constexpr std::size_t kMaxOwnSets = 0x10000 - kFirstOwnPage;

static_assert(std::is_same_v<iconv_t, void*>, "a conversion opener hands out iconv_t");

void* OpenWithIconv(const char* to, const char* from) {
  return iconv_open(to, from);
}

bool Opened(void* cd) {
  return cd != reinterpret_cast<void*>(-1);
}

// Runs the open conversion `cd` over the whole input. An input byte sequence that the source
// set does not define, or a character the target cannot hold, is skipped and `replacement`
// written.
std::string RunIconv(iconv_t cd, std::string_view input, std::size_t unit,
                     std::string_view replacement) {
  std::string out;
  char buffer[1024];
  char* in = const_cast<char*>(input.data());
  std::size_t in_left = input.size();
  while (in_left > 0) {
    char* dst = buffer;
    std::size_t dst_left = sizeof buffer;
    const std::size_t rc = iconv(cd, &in, &in_left, &dst, &dst_left);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    if (rc == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: one unit of input cannot be converted.
      const std::size_t skip = in_left < unit ? in_left : unit;
      in += skip;
      in_left -= skip;
      out += replacement;
    }
  }
  char* dst = buffer;
  std::size_t dst_left = sizeof buffer;
  iconv(cd, nullptr, nullptr, &dst, &dst_left);
  out.append(buffer, static_cast<std::size_t>(dst - buffer));
  return out;
}

// The length of the character of the open conversion's source set that `bytes` begins with:
// the fewest bytes that convert whole, 0 when a byte is refused first. The longest
// characters of the sets in use (GB18030, EUC-TW) take four bytes.
std::size_t CharacterLengthAt(iconv_t cd, std::string_view bytes) {
  constexpr std::size_t kLongest = 4;
  char buffer[16];
  for (std::size_t n = 1; n <= kLongest && n <= bytes.size(); ++n) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.data());
    std::size_t in_left = n;
    char* dst = buffer;
    std::size_t dst_left = sizeof buffer;
    const std::size_t rc = iconv(cd, &in, &in_left, &dst, &dst_left);
    if (rc != static_cast<std::size_t>(-1) && in_left == 0) return n;
    // EINVAL: the character goes on beyond these bytes.
    if (rc == static_cast<std::size_t>(-1) && errno != EINVAL) return 0;
  }
  return 0;
}

CodePage PageOfOwnSet(std::size_t index) {
  return static_cast<CodePage>(kFirstOwnPage + index);
}

}  // namespace

std::string NormalizedCharsetName(std::string_view name) {
  std::string folded;
  bool only_digits = true;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') {
      only_digits = false;
    } else if (c < '0' || c > '9') {
      continue;
    }
    folded += c;
  }
  return only_digits && !folded.empty() ? "iso" + folded : folded;
}

PosixCodePages::PosixCodePages(CodePage page, ConversionOpener opener)
    : page_(page), opener_(opener != nullptr ? opener : OpenWithIconv) {}

void* PosixCodePages::OpenConversion(const char* to, const char* from, const char* set_name) const {
  void* cd = opener_(to, from);
  if (Opened(cd)) return cd;
  for (const std::string& reported : reported_) {
    if (reported == set_name) return nullptr;
  }
  reported_.emplace_back(set_name);
  if (notices_ != nullptr) {
    std::string line = "Conversion for the character set ";
    line += set_name;
    line += " is unavailable; characters beyond ASCII are written as ?";
    line += notices_->LineEnd();
    notices_->WriteRaw(line);
  }
  return nullptr;
}

PosixCodePages PosixCodePages::ForCharset(std::string_view charset, ConversionOpener opener) {
  PosixCodePages pages(kUtf8CodePage, opener);
  pages.page_ = pages.PageOfCharset(charset);
  return pages;
}

CodePage PosixCodePages::PageOfCharset(std::string_view charset) {
  const std::string normalized = NormalizedCharsetName(charset);
  for (const auto& entry : kCharsets) {
    if (normalized == NormalizedCharsetName(entry.name)) return entry.page;
  }
  for (const char* name : kUtf8Charsets) {
    if (normalized == NormalizedCharsetName(name)) return kUtf8CodePage;
  }
  for (std::size_t i = 0; i < own_sets_.size(); ++i) {
    if (normalized == NormalizedCharsetName(own_sets_[i])) return PageOfOwnSet(i);
  }
  // Not opened here: a set whose conversion cannot be opened is still that set, and its text
  // goes out as the conversions' failure rule says, never as UTF-8.
  if (own_sets_.size() == kMaxOwnSets) throw std::length_error("Too many character sets");
  own_sets_.emplace_back(charset);
  return PageOfOwnSet(own_sets_.size() - 1);
}

const char* PosixCodePages::ConversionName(CodePage page) const {
  for (const auto& entry : kCharsets) {
    if (entry.page == page) return entry.name;
  }
  if (page >= kFirstOwnPage && std::size_t{page} - kFirstOwnPage < own_sets_.size()) {
    return own_sets_[page - kFirstOwnPage].c_str();
  }
  return nullptr;
}

std::u16string PosixCodePages::Decode(std::string_view bytes, CodePage page) const {
  const char* name = ConversionName(page);
  if (name == nullptr) return Utf8ToUtf16(bytes);
  const iconv_t cd = OpenConversion("UTF-16LE", name, name);
  if (cd == nullptr) {
    std::u16string out;
    for (char c : bytes)
      out.push_back(static_cast<unsigned char>(c) < 0x80 ? static_cast<char16_t>(c) : u'\uFFFD');
    return out;
  }
  const std::string wide = RunIconv(cd, bytes, 1, std::string_view("\xFD\xFF", 2));
  iconv_close(cd);
  std::u16string out(wide.size() / 2, u'\0');
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(wide[2 * i]) |
                                   (static_cast<unsigned char>(wide[2 * i + 1]) << 8));
  }
  return out;
}

std::string PosixCodePages::Encode(std::u16string_view text, CodePage page) const {
  const char* name = ConversionName(page);
  if (name == nullptr) return Utf16ToUtf8(text);
  const iconv_t cd = OpenConversion(name, "UTF-16LE", name);
  if (cd == nullptr) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char16_t unit = text[i];
      out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
      // A surrogate pair is one character.
      if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
          text[i + 1] <= 0xDFFF) {
        ++i;
      }
    }
    return out;
  }
  std::string wide(text.size() * 2, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    wide[2 * i] = static_cast<char>(text[i] & 0xFF);
    wide[2 * i + 1] = static_cast<char>(text[i] >> 8);
  }
  std::string out = RunIconv(cd, wide, 2, "?");
  iconv_close(cd);
  return out;
}

std::vector<std::string_view> PosixCodePages::SplitCharacters(std::string_view bytes,
                                                              CodePage page) const {
  const char* name = ConversionName(page);
  if (name == nullptr) return keyloom::SplitCharacters(bytes, kUtf8CodePage);
  // Opened at the first byte beyond ASCII only: ASCII needs no conversion, and opening one
  // loads a module of the C library.
  iconv_t cd = nullptr;
  bool tried = false;
  std::vector<std::string_view> pieces;
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Every set a locale can have keeps ASCII's bytes as single characters; without the
    // conversion nothing more is known, and each other byte stands alone.
    std::size_t length = 1;
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) {
      if (!tried) {
        cd = OpenConversion("UTF-16LE", name, name);
        tried = true;
      }
      if (cd != nullptr) length = CharacterLengthAt(cd, bytes.substr(i));
      if (length == 0) length = 1;
    }
    pieces.push_back(bytes.substr(i, length));
    i += length;
  }
  if (cd != nullptr) iconv_close(cd);
  return pieces;
}

}  // namespace keyloom
