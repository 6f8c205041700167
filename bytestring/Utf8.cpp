#include "bytestring/Utf8.h"

#include <cstdint>

namespace keyloom {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

void AppendCodePoint(std::u16string& out, std::uint32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

// One step of decoding at the start of `bytes` (never empty): how many bytes it takes and
// the code point, which is U+FFFD when those bytes are a maximal ill-formed subpart.
struct Step {
  std::size_t length;
  std::uint32_t cp;
  bool complete;
};

Step DecodeStep(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {1, lead, true};
  // Well-formed sequences per the Unicode standard, table 3-7: the number of trailing bytes
  // and the range allowed for the first of them.
  int trail = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  std::uint32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    trail = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trail = 2;
    cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trail = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {1, kReplacement, false};
  }
  std::size_t j = 1;
  for (int k = 0; k < trail; ++k, ++j) {
    if (j >= bytes.size()) return {j, kReplacement, false};
    const auto b = static_cast<unsigned char>(bytes[j]);
    // The maximal subpart read so far becomes one replacement character; decoding goes on
    // at the byte that broke the sequence.
    if (b < low || b > high) return {j, kReplacement, false};
    cp = (cp << 6) | (b & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  return {j, cp, true};
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      out.push_back(static_cast<unsigned char>(bytes[i++]));
      continue;
    }
    const Step step = DecodeStep(bytes.substr(i));
    AppendCodePoint(out, step.cp);
    i += step.length;
  }
  return out;
}

std::size_t Utf8CharacterLength(std::string_view bytes) {
  if (bytes.empty()) return 0;
  const Step step = DecodeStep(bytes);
  return step.complete ? step.length : 0;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace keyloom
