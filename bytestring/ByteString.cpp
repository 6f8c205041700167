/*
 * Implements the byte-string operations that reach beyond the header. Appending converts the other
 * string into the receiver's code page through ConvertBytes, while substrings and case mapping
 * keep the tag unchanged. Case handling and case-insensitive replacement touch only the ASCII
 * letters, so bytes of 128 and above pass through as they are.
 */
#include "bytestring/ByteString.h"

namespace keyloom {
namespace {

// 'a' is 97 and 'A' is 65, so the shift is 32; bytes outside the letter range, including every
// byte of a multibyte character, are left alone.
char UpperChar(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
char LowerChar(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

}  // namespace

// The result keeps this string's tag; only `other` is re-encoded.
ByteString& ByteString::Append(const ByteString& other) {
  bytes_ += ConvertBytes(other.bytes_, other.tag_, tag_);
  return *this;
}

ByteString ByteString::Sub(std::size_t start, std::size_t count) const {
  // A start at or past the end gives an empty string with the same tag, so a caller may pass any
  // start.
  if (start >= bytes_.size()) return ByteString(std::string(), tag_);
  return ByteString(bytes_.substr(start, count), tag_);
}

ByteString ByteString::ConvertedTo(CodePage tag) const {
  return ByteString(ConvertBytes(bytes_, tag_, tag), tag);
}

// `a` is taken by value, so the left operand's tag decides the result's code page.
ByteString operator+(ByteString a, const ByteString& b) {
  return std::move(a.Append(b));
}

ByteString UpperAscii(ByteString text) {
  std::string bytes = text.Bytes();
  for (char& c : bytes) c = UpperChar(c);
  return ByteString(std::move(bytes), text.Tag());
}

ByteString LowerAscii(ByteString text) {
  std::string bytes = text.Bytes();
  for (char& c : bytes) c = LowerChar(c);
  return ByteString(std::move(bytes), text.Tag());
}

bool IsSevenBit(std::string_view bytes) {
  for (char c : bytes) {
    if ((c & 0x80) != 0) return false;
  }
  return true;
}

bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperChar(a[i]) != UpperChar(b[i])) return false;
  }
  return true;
}

ByteString ReplaceAllAsciiNoCase(const ByteString& text, std::string_view what,
                                 std::string_view with) {
  // An empty pattern returns the text unchanged; matching it would advance `i` by zero and never
  // end.
  if (what.empty()) return text;
  const std::string_view in = text.View();
  std::string out;
  std::size_t i = 0;
  while (i < in.size()) {
    // Matches are taken left to right and never overlap, and inserted text is not searched again:
    // replacing "aa" with "b" in "aaa" gives "ba".
    if (i + what.size() <= in.size() && SameTextAscii(in.substr(i, what.size()), what)) {
      out += with;
      i += what.size();
    } else {
      out.push_back(in[i]);
      ++i;
    }
  }
  return ByteString(std::move(out), text.Tag());
}

ByteString DecimalText(long long value) {
  return ByteString(std::to_string(value));
}

}  // namespace keyloom
