/*
 * Checks the UTF-8/UTF-16 converters and how ByteString handles its code-page tag. It covers
 * decoding well-formed input, turning ill-formed input into U+FFFD, encoding unpaired surrogates,
 * appending between strings with different tags, splitting text into whole characters, and the
 * ASCII-only case helpers. Cases that use the ANSI tag run inside a testing::UsingCodePage guard,
 * which sets the page that tag means while the guard lives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytestring/ByteString.h"
#include "bytestring/Utf8.h"
#include "tests/support/Emulation.h"
#include "tests/support/TestCodePages.h"

namespace keyloom {
namespace {

TEST(Utf8, DecodesWellFormedSequences) {
  // The four-byte sequence lies beyond the BMP, so it decodes to the surrogate pair 0xD83D 0xDE00:
  // four characters give five UTF-16 units.
  EXPECT_EQ(Utf8ToUtf16("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
            (std::u16string{u'A', 0xE9, 0x20AC, 0xD83D, 0xDE00}));
}

// A valid but cut-off prefix counts as one subpart: E2 82 followed by 'x' gives a single U+FFFD,
// and the 'x' survives. Stray continuation bytes, and a lead byte whose next byte is out of its
// range (F4 then 90), are replaced one byte at a time.
TEST(Utf8, EachMaximalIllFormedSubpartBecomesOneReplacement) {
  struct Case {
    const char* bytes;
    std::u16string expected;
  };
  const Case cases[] = {
      {"\xE9", u"\uFFFD"},
      {"\xE2\x82x", u"\uFFFDx"},
      {"\xE2\x82", u"\uFFFD"},
      {"\x80\x80", u"\uFFFD\uFFFD"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong lead bytes never start a sequence
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate is not a subpart
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xF0\x9F\x98", u"\uFFFD"},
      {"a\xFFz", u"a\uFFFDz"},
  };
  // Streaming c.bytes into the failure message shows which case failed.
  for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.bytes), c.expected) << c.bytes;
}

TEST(Utf8, EncodesAndReplacesUnpairedSurrogates) {
  EXPECT_EQ(Utf16ToUtf8(u"\u00E9\u20AC"), "\xC3\xA9\xE2\x82\xAC");
  // 0xD800 without a low surrogate after it becomes EF BF BD, the UTF-8 form of U+FFFD, and the
  // 'x' after it is kept.
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx");
  // A proper surrogate pair is combined into one four-byte sequence, not encoded as two three-byte
  // halves.
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD83D, 0xDE00}), "\xF0\x9F\x98\x80");
}

TEST(ByteStringAppend, ConvertsBetweenCodePages) {
  KEYLOOM_SKIP_WITHOUT_CONVERSION();
  // While this guard lives, kAnsiCodePage means page 1252, so each Append below decodes UTF-8 and
  // encodes into 1252.
  const testing::UsingCodePage code_page(1252);
  ByteString ansi(std::string("x"), kAnsiCodePage);
  ansi.Append(ByteString(std::string("\xE9"), kUtf8CodePage));          // lone byte: U+FFFD
  ansi.Append(ByteString(std::string("\xC3\xA9"), kUtf8CodePage));      // e acute
  ansi.Append(ByteString(std::string("\xE2\x82\xAC"), kUtf8CodePage));  // euro sign
  ansi.Append(ByteString(std::string("\xE4\xB8\x80"), kUtf8CodePage));  // not in 1252
  // Trace: "x" is kept; the lone E9 decodes to U+FFFD, which 1252 lacks, so it becomes '?'; e
  // acute becomes E9; the euro sign becomes 80; the last character becomes '?'.
  EXPECT_EQ(ansi.Bytes(), "x?\xE9\x80?");
  // Converting back shows the loss: the '?' bytes stay '?', E9 becomes C3 A9 and 80 becomes E2 82
  // AC.
  EXPECT_EQ(ansi.ConvertedTo(kUtf8CodePage).Bytes(), "x?\xC3\xA9\xE2\x82\xAC?");
}

TEST(ByteStringAppend, KeepsBytesWhenBothTagsMeanUtf8) {
  // Outside every guard the ANSI tag means UTF-8.
  ByteString ansi(std::string("x"), kAnsiCodePage);
  ansi.Append(ByteString(std::string("\xE9"), kUtf8CodePage));
  // Both tags mean UTF-8 here, so no decoding happens and the invalid E9 byte is copied as is, not
  // replaced.
  EXPECT_EQ(ansi.Bytes(), "x\xE9");
}

TEST(SplitCharacters, CutsTextIntoWholeCharactersOfItsPage) {
  KEYLOOM_SKIP_WITHOUT_CONVERSION();
  struct Case {
    CodePage page;
    std::string bytes;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {kUtf8CodePage,
       "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
       {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}},
      // Bytes of a broken sequence stand alone, each of them.
      {kUtf8CodePage,
       "\xE2\x82x\xFF\xF0\x9F\x98",
       {"\xE2", "\x82", "x", "\xFF", "\xF0", "\x9F", "\x98"}},
      {1252, "\xE9\x80z", {"\xE9", "\x80", "z"}},
      // Shift_JIS: a two-byte hiragana, a one-byte katakana, and a lead byte cut off.
      {932, "\x82\xA0\xB1\x82", {"\x82\xA0", "\xB1", "\x82"}},
      {932, "", {}},
  };
  for (const Case& c : cases) {
    // The split below is always asked for with kAnsiCodePage, so this per-case guard is what picks
    // the page, the UTF-8 cases included.
    const testing::UsingCodePage code_page(c.page);
    std::vector<std::string> pieces;
    // Each piece is a view into c.bytes. Copying them into strings lets the vectors be compared by
    // value.
    for (std::string_view piece : SplitCharacters(c.bytes, kAnsiCodePage))
      pieces.emplace_back(piece);
    EXPECT_EQ(pieces, c.pieces) << "page " << c.page;
  }
}

TEST(AsciiHelpers, MapOnlyAsciiLetters) {
  // Only a-z and A-Z change. Bytes above 0x7F, such as E9 and C9, are left as they are, whatever
  // they stand for in some page.
  EXPECT_EQ(UpperAscii(ByteString(std::string("az\xE9-Z"))).Bytes(), "AZ\xE9-Z");
  EXPECT_EQ(LowerAscii(ByteString(std::string("AZ\xC9-z"))).Bytes(), "az\xC9-z");
  EXPECT_TRUE(SameTextAscii("FileVersion", "FILEVERSION"));
  EXPECT_EQ(ReplaceAllAsciiNoCase("Copyright copyright x", "copyright ", "C ").Bytes(), "C C x");
}

}  // namespace
}  // namespace keyloom
