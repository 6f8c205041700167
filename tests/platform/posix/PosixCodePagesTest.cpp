// The POSIX code pages through the C library's iconv: whole characters of multi-byte sets, and
// what a run still writes when a set's conversion cannot be opened.
#include "platform/posix/PosixCodePages.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/platform/posix/RefusingOpener.h"
#include "tests/support/Emulation.h"
#include "tests/support/FakePlatform.h"

namespace keyloom {
namespace {

using Pieces = std::vector<std::string_view>;

TEST(PosixCodePages, SplitsTheSetsOfTheLocalesIntoWholeCharacters) {
  KEYLOOM_SKIP_WITHOUT_CONVERSION();
  struct Case {
    const char* charset;
    std::string bytes;
    Pieces pieces;
  };
  const Case cases[] = {
      {"ISO-8859-1", "\xE9\xA4z", {"\xE9", "\xA4", "z"}},
      // EUC-JP: hiragana a (two bytes), half-width katakana a (two, after SS2), e acute of
      // JIS X 0212 (three, after SS3), then a lead byte cut off.
      {"EUC-JP",
       "\xA4\xA2\x8E\xB1\x8F\xAB\xB1"
       "a\xA4",
       {"\xA4\xA2", "\x8E\xB1", "\x8F\xAB\xB1", "a", "\xA4"}},
      // GB18030: e acute in two bytes, the copyright sign in four, a byte that is no lead.
      {"GB18030", "\xA8\xA6\x81\x30\x84\x38\xFF", {"\xA8\xA6", "\x81\x30\x84\x38", "\xFF"}},
      {"BIG5", "\xA4\x40!", {"\xA4\x40", "!"}},
  };
  for (const Case& c : cases) {
    PosixCodePages pages;
    const CodePage page = pages.PageOfCharset(c.charset);
    EXPECT_EQ(pages.SplitCharacters(c.bytes, page), c.pieces) << c.charset;
  }
}

TEST(PosixCodePages, NamesASetAsTheCLibraryComparesSetNames) {
  EXPECT_EQ(NormalizedCharsetName("EUC-JP"), "eucjp");
  EXPECT_EQ(NormalizedCharsetName("euc_jp"), "eucjp");
  EXPECT_EQ(NormalizedCharsetName("ISO-8859-15"), "iso885915");
  EXPECT_EQ(NormalizedCharsetName("8859-1"), "iso88591");
  EXPECT_EQ(NormalizedCharsetName("UTF-8"), "utf8");
  EXPECT_EQ(NormalizedCharsetName("-"), "");
}

// Every set of the built-in table, spelt as nl_langinfo(CODESET) gives it and as a locale's
// name gives it (`locale -a`: ja_JP.eucjp, ru_RU.koi8r, en_US.iso885915), goes to the
// conversion of that set and no other, and the C library opens that conversion.
TEST(PosixCodePages, TakesEachSetOfALocaleToItsOwnConversion) {
  KEYLOOM_SKIP_WITHOUT_CONVERSION();
  struct Case {
    const char* langinfo;  // as nl_langinfo(CODESET) spells it
    const char* in_name;   // as a locale's name may spell it
    const char* conversion;
  };
  const Case cases[] = {
      {"ISO-8859-1", "iso88591", "ISO-8859-1"},
      {"ISO-8859-2", "iso88592", "ISO-8859-2"},
      {"ISO-8859-3", "iso88593", "ISO-8859-3"},
      {"ISO-8859-4", "iso88594", "ISO-8859-4"},
      {"ISO-8859-5", "iso88595", "ISO-8859-5"},
      {"ISO-8859-6", "iso88596", "ISO-8859-6"},
      {"ISO-8859-7", "iso88597", "ISO-8859-7"},
      {"ISO-8859-8", "iso88598", "ISO-8859-8"},
      {"ISO-8859-9", "iso88599", "ISO-8859-9"},
      {"ISO-8859-13", "iso885913", "ISO-8859-13"},
      {"ISO-8859-15", "iso885915", "ISO-8859-15"},
      {"KOI8-R", "koi8r", "KOI8-R"},
      {"KOI8-U", "koi8u", "KOI8-U"},
      {"CP1250", "cp1250", "CP1250"},
      {"CP1251", "cp1251", "CP1251"},
      {"CP1252", "cp1252", "CP1252"},
      {"CP1253", "cp1253", "CP1253"},
      {"CP1254", "cp1254", "CP1254"},
      {"CP1255", "cp1255", "CP1255"},
      {"CP1256", "cp1256", "CP1256"},
      {"CP1257", "cp1257", "CP1257"},
      {"CP1258", "cp1258", "CP1258"},
      {"CP437", "cp437", "CP437"},
      {"CP850", "cp850", "CP850"},
      {"CP866", "cp866", "CP866"},
      {"SHIFT_JIS", "shiftjis", "SHIFT_JIS"},
      {"GBK", "gbk", "GBK"},
      {"GB2312", "gb2312", "GB2312"},
      {"EUC-CN", "euccn", "GB2312"},
      {"EUC-KR", "euckr", "EUC-KR"},
      {"BIG5", "big5", "BIG5"},
      {"EUC-JP", "eucjp", "EUC-JP"},
      {"TIS-620", "tis620", "TIS-620"},
      // Sets outside the table keep the name they came with.
      {"GB18030", "gb18030", nullptr},
      {"EUC-TW", "euctw", nullptr},
      {"BIG5-HKSCS", "big5hkscs", nullptr},
      {"ARMSCII-8", "armscii8", nullptr},
      {"ISO-8859-14", "iso885914", nullptr},
  };
  for (const Case& c : cases) {
    for (const char* spelling : {c.langinfo, c.in_name}) {
      PosixCodePages pages;
      const char* name = pages.ConversionName(pages.PageOfCharset(spelling));
      ASSERT_NE(name, nullptr) << spelling;
      EXPECT_STREQ(name, c.conversion != nullptr ? c.conversion : spelling);
      const iconv_t cd = ::iconv_open("UTF-16LE", name);
      EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << name << ": " << std::strerror(errno);
      if (cd != reinterpret_cast<iconv_t>(-1)) ::iconv_close(cd);
    }
  }
  for (const char* utf8 : {"UTF-8", "utf8", "ANSI_X3.4-1968", "ascii"}) {
    PosixCodePages pages;
    EXPECT_EQ(pages.PageOfCharset(utf8), kUtf8CodePage) << utf8;
  }
  // Two spellings of one set outside the table are one page.
  PosixCodePages pages;
  EXPECT_EQ(pages.PageOfCharset("GB18030"), pages.PageOfCharset("gb-18030"));
  EXPECT_NE(pages.PageOfCharset("GB18030"), pages.PageOfCharset("EUC-TW"));
}

// zh_CN and zh_SG have GB2312 (EUC-CN), which is not GBK: a GBK pair beyond GB2312 is two
// characters here, the first not one of the set.
TEST(PosixCodePages, DecodesGb2312AsItself) {
  KEYLOOM_SKIP_WITHOUT_CONVERSION();
  PosixCodePages pages;
  const CodePage page = pages.PageOfCharset("GB2312");
  EXPECT_EQ(pages.SplitCharacters("\x81\x40\xB0\xA1\x80", page),
            (Pieces{"\x81", "@", "\xB0\xA1", "\x80"}));
  EXPECT_EQ(pages.Decode("\x81\x40\xB0\xA1\x80", page), u"\uFFFD@\u554A\uFFFD");
  EXPECT_EQ(pages.Encode(u"\u554A\u4E02", page), "\xB0\xA1?");
}

TEST(PosixCodePages, WithoutTheConversionAsciiPassesAndEveryOtherCharacterIsMarked) {
  // A set of the table, and sets outside it, which are never taken for UTF-8.
  for (const char* charset : {"ISO-8859-1", "GB18030", "armscii8"}) {
    testing::StringSink sink;
    TextWriter err(sink, kUtf8CodePage, "\n", TextWriter::OnFailure::Drop);
    PosixCodePages pages = PosixCodePages::ForCharset(charset, testing::RefuseEveryConversion);
    pages.ReportUnavailableTo(&err);
    const CodePage page = pages.AnsiCodePage();
    ASSERT_NE(page, kUtf8CodePage) << charset;

    EXPECT_EQ(pages.Encode(u"KEYLOOM v1.0 \u00A9 2023 \u20AC\U0001F600.", page),
              "KEYLOOM v1.0 ? 2023 ??.")
        << charset;
    EXPECT_EQ(pages.Decode("Ab\xE9!", page), u"Ab\uFFFD!") << charset;
    // Nothing tells where a character ends: each byte beyond ASCII stands alone.
    EXPECT_EQ(pages.SplitCharacters("a\xE9\xA4", page), (Pieces{"a", "\xE9", "\xA4"})) << charset;
    // One line for the set, however many conversions failed.
    EXPECT_EQ(sink.text, std::string("Conversion for the character set ") + charset +
                             " is unavailable; characters beyond ASCII are written as ?\n");
  }
}

}  // namespace
}  // namespace keyloom
