// The system's code-page conversions under Windows-1252 (the ANSI page Wine reports for an
// English locale) and Shift_JIS (932): whole characters in custom passwords and the UTF-8
// form that is hashed.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "bytestring/ByteString.h"
#include "digest/HashText.h"
#include "generation/Passwords.h"
#include "generation/RandomSource.h"
#include "platform/windows/WindowsCodePages.h"
#include "tests/support/FakePlatform.h"

namespace keyloom {
namespace {

TEST(WindowsCodePages, ReportsTheSystemPages) {
  const WindowsCodePages pages;
  EXPECT_EQ(pages.AnsiCodePage(), ::GetACP());
  EXPECT_EQ(pages.OemCodePage(), ::GetOEMCP());
}

TEST(WindowsCodePages, EncodesTo1252WithTheDefaultCharacter) {
  const WindowsCodePages pages(1252, 850);
  struct Case {
    std::u16string text;
    std::string bytes;
  };
  // Windows-1252 as published: 0x80 is the euro sign, 0x9C the ligature oe, 0xE9 e acute.
  const Case cases[] = {
      {u"", ""},
      {u"abc", "abc"},
      {u"\u00E9", "\xE9"},
      {u"\u20AC\u0153", "\x80\x9C"},
      {u"\uFFFD", "?"},      // the replacement character has no place in the page
      {u"x\u4E00y", "x?y"},  // nor has a CJK ideograph
      {u"\u00FF\u00A9", "\xFF\xA9"},
  };
  for (const Case& c : cases) EXPECT_EQ(pages.Encode(c.text, 1252), c.bytes);
}

TEST(WindowsCodePages, DecodesFrom1252And850) {
  const WindowsCodePages pages(1252, 850);
  EXPECT_EQ(pages.Decode("\xE9\x80\x9C", 1252), u"\u00E9\u20AC\u0153");
  // The same byte is another letter in the OEM page 850: 0x82 is e acute there.
  EXPECT_EQ(pages.Decode("\x82", 850), u"\u00E9");
  EXPECT_EQ(pages.Decode("", 1252), u"");
}

TEST(WindowsCodePages, AnUnknownPageLosesTheTextVisibly) {
  const WindowsCodePages pages(1252, 850);
  EXPECT_EQ(pages.Encode(u"ab", 12345), "??");
  EXPECT_EQ(pages.Decode("ab", 12345), u"\uFFFD\uFFFD");
}

TEST(ByteStringAppend, ALoneUtf8ByteBecomesAQuestionMarkUnder1252) {
  testing::FakePlatform platform;
  platform.UseCodePage(1252);
  ByteString password(std::string("ab"), kAnsiCodePage);
  password.Append(ByteString(std::string("\xE9"), kUtf8CodePage));
  password.Append(ByteString(std::string("#"), kUtf8CodePage));
  EXPECT_EQ(password.Bytes(), "ab?#");
}

TEST(WindowsCodePages, SplitsTextIntoTheSystemsCharacters) {
  const WindowsCodePages pages(1252, 932);
  using Pieces = std::vector<std::string_view>;
  EXPECT_EQ(pages.SplitCharacters("\xE9\x80z", 1252), (Pieces{"\xE9", "\x80", "z"}));
  // Shift_JIS: hiragana a (two bytes), half-width katakana a (one), a lead byte cut off.
  EXPECT_EQ(pages.SplitCharacters("\x82\xA0\xB1\x82", 932), (Pieces{"\x82\xA0", "\xB1", "\x82"}));
  EXPECT_EQ(pages.SplitCharacters("", 932), Pieces{});
}

// A custom password from an inclusion set holding e acute and the ideograph "one", made from
// the same seed under 1252 and 932: each stands whole wherever it was chosen, in the page's
// own bytes, and the hash covers its UTF-8 form.
TEST(CustomPassword, HoldsWholeCharactersOfTheAnsiPage) {
  struct Case {
    CodePage page;
    std::string character;
    std::string utf8;
  };
  const Case cases[] = {{1252, "\xE9", "\xC3\xA9"}, {932, "\x88\xEA", "\xE4\xB8\x80"}};
  testing::FakePlatform platform;
  platform.UseCodePage(kUtf8CodePage);
  SeedRandom(20260101);
  const std::string ascii = MakeCustomPassword(400, ByteString(std::string("#@"))).Bytes();
  for (const Case& c : cases) {
    platform.UseCodePage(c.page);
    SeedRandom(20260101);
    const ByteString pwd = MakeCustomPassword(400, ByteString(c.character + "@", kAnsiCodePage));
    // The same draws with "#" in the character's place give the character's places.
    std::string expected;
    std::string expected_utf8;
    for (char ch : ascii) {
      expected += ch == '#' ? c.character : std::string(1, ch);
      expected_utf8 += ch == '#' ? c.utf8 : std::string(1, ch);
    }
    EXPECT_EQ(pwd.Bytes(), expected) << c.page;
    EXPECT_NE(ascii.find('#'), std::string::npos);
    EXPECT_EQ(MakeHashText(pwd, "SHA1").Bytes(),
              MakeHashText(ByteString(expected_utf8, kUtf8CodePage), "SHA1").Bytes())
        << c.page;
  }
}

TEST(HashText, A1252TextIsHashedAsItsUtf8Form) {
  testing::FakePlatform platform;
  platform.UseCodePage(1252);
  // SHA-1 of the two bytes C3 A9, computed elsewhere.
  const char* const kSha1OfC3A9 = "[bf15be717ac1b080b4f1c456692825891ff5073d]";
  EXPECT_EQ(MakeHashText(ByteString(std::string("\xE9"), kAnsiCodePage), "SHA1").Bytes(),
            kSha1OfC3A9);
  EXPECT_EQ(MakeHashText(ByteString(std::string("\xC3\xA9"), kUtf8CodePage), "SHA1").Bytes(),
            kSha1OfC3A9);
  // A question mark is hashed as itself.
  EXPECT_EQ(MakeHashText(ByteString(std::string("?"), kAnsiCodePage), "SHA1").Bytes(),
            "[5bab61eb53176449e25c2c82f172b82cb13ffb9d]");
}

}  // namespace
}  // namespace keyloom
