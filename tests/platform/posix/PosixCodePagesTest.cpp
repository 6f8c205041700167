// The POSIX code pages through the C library's iconv: whole characters of multi-byte sets, and
// what a run still writes when a set's conversion cannot be opened.
#include "platform/posix/PosixCodePages.h"

#include <cerrno>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/Emulation.h"
#include "tests/support/FakePlatform.h"

namespace keyloom {
namespace {

using Pieces = std::vector<std::string_view>;

// As iconv_open answers when the C library's conversion modules are out of reach.
void* RefuseEveryConversion(const char*, const char*) {
  errno = EINVAL;
  return reinterpret_cast<void*>(-1);
}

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

TEST(PosixCodePages, WithoutTheConversionAsciiPassesAndEveryOtherCharacterIsMarked) {
  testing::StringSink sink;
  TextWriter err(sink, kUtf8CodePage, "\n", TextWriter::OnFailure::Drop);
  PosixCodePages pages(28591, RefuseEveryConversion);
  pages.ReportUnavailableTo(&err);

  EXPECT_EQ(pages.Encode(u"KEYLOOM v1.0 \u00A9 2023 \u20AC\U0001F600.", 28591),
            "KEYLOOM v1.0 ? 2023 ??.");
  EXPECT_EQ(pages.Decode("Ab\xE9!", 28591), u"Ab\uFFFD!");
  // Nothing tells where a character ends: each byte beyond ASCII stands alone.
  EXPECT_EQ(pages.SplitCharacters("a\xE9\xA4", 28591), (Pieces{"a", "\xE9", "\xA4"}));
  // One line for the set, however many conversions failed.
  EXPECT_EQ(sink.text,
            "Conversion for the character set ISO-8859-1 is unavailable; characters beyond ASCII "
            "are written as ?\n");
}

}  // namespace
}  // namespace keyloom
