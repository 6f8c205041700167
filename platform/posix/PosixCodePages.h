// Code pages on POSIX: the ANSI and OEM tags both stand for the locale's character set,
// and pages other than UTF-8 are converted through the C library's iconv.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bytestring/CodePage.h"
#include "platform/TextWriter.h"

namespace keyloom {

// A set's name as glibc compares set names: letters lower-cased, digits kept, everything else
// left out, and "iso" put before a name of digits only. So "eucjp", "EUC-JP" and "euc_jp" name
// one set, and "8859-1" is "iso88591".
std::string NormalizedCharsetName(std::string_view name);

class PosixCodePages final : public CodePageSystem {
 public:
  // Opens a conversion as iconv_open does, (iconv_t)-1 when it cannot.
  using ConversionOpener = void* (*)(const char* to, const char* from);

  // Both tags stand for `page`; conversions are opened by `opener`, iconv_open by default.
  explicit PosixCodePages(CodePage page = kUtf8CodePage, ConversionOpener opener = nullptr);
  // Both tags stand for the character set `charset`, found as PageOfCharset finds it.
  static PosixCodePages ForCharset(std::string_view charset, ConversionOpener opener = nullptr);

  // The page of a character-set name, however a locale's name or nl_langinfo(CODESET) spells
  // it: the Windows number of a set that has one; UTF-8 for UTF-8 and ASCII; for any other set
  // a page of this object's own, whose text goes through iconv, or, where its conversion
  // cannot be opened, through the rule of ReportUnavailableTo.
  CodePage PageOfCharset(std::string_view charset);
  // The name the conversions of `page` are opened with, nullptr for UTF-8 and the tags.
  const char* ConversionName(CodePage page) const;

  CodePage AnsiCodePage() const override { return page_; }
  CodePage OemCodePage() const override { return page_; }
  std::u16string Decode(std::string_view bytes, CodePage page) const override;
  std::string Encode(std::u16string_view text, CodePage page) const override;
  std::vector<std::string_view> SplitCharacters(std::string_view bytes,
                                                CodePage page) const override;

  // Where the line goes that says a set's conversion cannot be opened, once for each set;
  // without a writer the line is left out. While a conversion cannot be opened, ASCII passes
  // unchanged and every other character becomes "?" (U+FFFD when decoding).
  void ReportUnavailableTo(TextWriter* writer) { notices_ = writer; }

 private:
  // The conversion from `from` to `to`, or nullptr after the notice that it is unavailable;
  // the caller closes it.
  void* OpenConversion(const char* to, const char* from, const char* set_name) const;

  CodePage page_;
  ConversionOpener opener_;
  TextWriter* notices_ = nullptr;
  // The sets whose unavailable conversion has been reported.
  mutable std::vector<std::string> reported_;
  // The character sets without a Windows number, in the order they were met.
  std::vector<std::string> own_sets_;
};

}  // namespace keyloom
