// Code pages on POSIX: the ANSI and OEM tags both stand for the locale's character set,
// and pages other than UTF-8 are converted through the C library's iconv.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bytestring/CodePage.h"

namespace keyloom {

class PosixCodePages final : public CodePageSystem {
 public:
  // Both tags stand for `page`.
  explicit PosixCodePages(CodePage page = kUtf8CodePage) : page_(page) {}
  // Both tags stand for the character set `charset`, found as PageOfCharset finds it.
  static PosixCodePages ForCharset(std::string_view charset);

  // The page of a character-set name as nl_langinfo(CODESET) gives it: the Windows number of
  // a set that has one; UTF-8 for UTF-8, ASCII and sets iconv does not know; and for any
  // other set iconv knows, a page of this object's own that converts through iconv.
  CodePage PageOfCharset(std::string_view charset);

  CodePage AnsiCodePage() const override { return page_; }
  CodePage OemCodePage() const override { return page_; }
  std::u16string Decode(std::string_view bytes, CodePage page) const override;
  std::string Encode(std::u16string_view text, CodePage page) const override;

 private:
  // The iconv name of a page, or nullptr when it has none.
  const char* IconvName(CodePage page) const;

  CodePage page_;
  // The character sets without a Windows number, in the order they were met.
  std::vector<std::string> own_sets_;
};

}  // namespace keyloom
