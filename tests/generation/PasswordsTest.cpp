#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bytestring/Utf8.h"
#include "generation/Passwords.h"
#include "generation/RandomSource.h"
#include "tests/support/Emulation.h"
#include "tests/support/Reference.h"
#include "tests/support/SystemWords.h"
#include "tests/support/TestCodePages.h"

namespace keyloom {
namespace {

using testing::ReferenceDraws;
using testing::SystemWords;

class PasswordsTest : public ::testing::Test {
 protected:
  void Seed(std::uint32_t seed) {
    TheRandomSource() = RandomSource();
    SeedRandom(seed);
  }
  std::optional<testing::UsingCodePage> code_page_;  // UTF-8 unless a test says otherwise
};

TEST_F(PasswordsTest, SimplePasswordDiscardsTheThirteenPunctuationCodes) {
  Seed(1234);
  ReferenceDraws ref(1234);
  const ByteString pwd = MakeSimplePassword(64);
  EXPECT_EQ(pwd.Bytes(), ref.SimplePassword(64));
  EXPECT_EQ(TheRandomSource().NextRandomWord(), ref.Word()) << "draw count differs";
}

TEST_F(PasswordsTest, ComplexPasswordSkipsExcludedBytesCaseSensitively) {
  Seed(99);
  ReferenceDraws ref(99);
  const ByteString exclusion = "a<>\"^'%&`|";
  const ByteString pwd = MakeComplexPassword(500, exclusion);
  EXPECT_EQ(pwd.Bytes(), ref.ComplexPassword(500, exclusion.View()));
  EXPECT_EQ(pwd.View().find('a'), std::string_view::npos);
  EXPECT_NE(pwd.View().find('A'), std::string_view::npos);
  EXPECT_EQ(TheRandomSource().NextRandomWord(), ref.Word());
}

// The generators read the source's words in runs up to each regeneration; started near the
// end of one, they must carry on through the next ones with no word lost or repeated.
TEST_F(PasswordsTest, GeneratorsCarryOnAcrossRegenerations) {
  Seed(2024);
  ReferenceDraws ref(2024);
  for (int i = 0; i < 620; ++i) ASSERT_EQ(TheRandomSource().NextRandomWord(), ref.Word());
  const ByteString complex = MakeComplexPassword(1500, DefaultExclusionSet());
  const ByteString simple = MakeSimplePassword(700);
  std::string expected_complex;
  while (expected_complex.size() < 1500) {
    const char c = static_cast<char>(33 + ref.Below(94));
    if (DefaultExclusionSet().View().find(c) == std::string_view::npos) expected_complex += c;
  }
  std::string expected_simple;
  while (expected_simple.size() < 700) {
    const char c = static_cast<char>(48 + ref.Below(75));
    if (std::isalnum(static_cast<unsigned char>(c))) expected_simple += c;
  }
  EXPECT_EQ(complex.Bytes(), expected_complex);
  EXPECT_EQ(simple.Bytes(), expected_simple);
  EXPECT_EQ(TheRandomSource().NextRandomWord(), ref.Word()) << "draw count differs";
}

TEST_F(PasswordsTest, ComplexPasswordWithEmptySetCanHoldEveryCandidateButSpace) {
  Seed(7);
  const ByteString pwd = MakeComplexPassword(4096, ByteString());
  const std::set<char> seen(pwd.View().begin(), pwd.View().end());
  EXPECT_EQ(seen.size(), 94u);
  EXPECT_EQ(*seen.begin(), '!');
  EXPECT_EQ(*seen.rbegin(), '~');
}

TEST_F(PasswordsTest, ExclusionBytesOutsideTheCandidatesExcludeNothing) {
  Seed(5);
  const ByteString with_noise(std::string(" \x01\xE9<<>>\"^'%&`|"), kAnsiCodePage);
  const ByteString a = MakeComplexPassword(300, with_noise);
  Seed(5);
  const ByteString b = MakeComplexPassword(300, DefaultExclusionSet());
  EXPECT_EQ(a.Bytes(), b.Bytes());
}

TEST_F(PasswordsTest, ExtendedSetLeavesAsteriskBackslashAndSlashPossible) {
  EXPECT_EQ(ExtendedExclusionSet().Bytes(), "<>\"^'%&`|!()");
  Seed(11);
  const ByteString pwd = MakeComplexPassword(4096, ExtendedExclusionSet());
  for (char c : {'*', '\\', '/'}) EXPECT_NE(pwd.View().find(c), std::string_view::npos) << c;
  const ByteString excluded = ExtendedExclusionSet();
  for (char c : excluded.View()) EXPECT_EQ(pwd.View().find(c), std::string_view::npos);
}

TEST_F(PasswordsTest, ASetOfAllCandidatesIsRefusedWithoutDrawing) {
  std::string all;
  for (int c = 33; c <= 126; ++c) all += static_cast<char>(c);
  EXPECT_FALSE(LeavesComplexCandidates(ByteString(all)));
  EXPECT_TRUE(LeavesComplexCandidates(ByteString(all.substr(1))));
  Seed(3);
  EXPECT_TRUE(MakeComplexPassword(16, ByteString(all)).Empty());
  std::mt19937 ref(3);
  EXPECT_EQ(TheRandomSource().NextRandomWord(), ref());
}

TEST_F(PasswordsTest, CustomPoolOrderAndWeights) {
  Seed(2024);
  ReferenceDraws ref(2024);
  const std::string pool =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789#0abcdefghijklmnopqrstuvwxyz0123456789#0";
  const ByteString pwd = MakeCustomPassword(3000, "#0");
  std::string expected;
  for (int i = 0; i < 3000; ++i) expected += pool[static_cast<std::size_t>(ref.Below(76))];
  EXPECT_EQ(pwd.Bytes(), expected);
}

TEST_F(PasswordsTest, CustomPoolWithEmptySetHasSeventyTwoEntries) {
  Seed(8);
  ReferenceDraws ref(8);
  const std::string pool =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz0123456789";
  const ByteString pwd = MakeCustomPassword(100, ByteString());
  std::string expected;
  for (int i = 0; i < 100; ++i) expected += pool[static_cast<std::size_t>(ref.Below(72))];
  EXPECT_EQ(pwd.Bytes(), expected);
}

// Each character of the inclusion set, in the ANSI code page, is one pool entry of as many
// bytes as it takes, so a password holds whole characters and reads in that page; a byte that
// begins no character of the page is an entry of its own. One draw per password character.
TEST_F(PasswordsTest, EachCharacterOfTheInclusionSetIsOneWholeEntry) {
  KEYLOOM_SKIP_WITHOUT_CONVERSION();
  struct Entry {
    std::string bytes;  // in the case's page
    std::string utf8;   // the same character in UTF-8; U+FFFD for a byte that is none
  };
  struct Case {
    CodePage page;
    std::vector<Entry> set;
  };
  const std::string kNone = "\xEF\xBF\xBD";
  const Case cases[] = {
      // One to four bytes: e acute, the euro sign, a grinning face, and an ASCII mark.
      {kUtf8CodePage,
       {{"\xC3\xA9", "\xC3\xA9"},
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"#", "#"}}},
      // Raw bytes that neither begin nor continue a character, one U+FFFD each.
      {kUtf8CodePage, {{"\xFF", kNone}, {"\xC0", kNone}, {"\x80", kNone}}},
      // Windows-1252: e acute and the euro sign, one byte each.
      {1252, {{"\xE9", "\xC3\xA9"}, {"\x80", "\xE2\x82\xAC"}}},
      // Shift_JIS (932): hiragana a in two bytes, half-width katakana a in one.
      {932, {{"\x82\xA0", "\xE3\x81\x82"}, {"\xB1", "\xEF\xBD\xB1"}, {"A", "A"}}},
  };
  for (const Case& c : cases) {
    code_page_.reset();
    code_page_.emplace(c.page);
    std::string set;
    std::vector<Entry> pool;
    const auto add_ascii = [&pool](std::string_view letters) {
      for (char ch : letters) pool.push_back({std::string(1, ch), std::string(1, ch)});
    };
    for (const Entry& e : c.set) set += e.bytes;
    for (const char* letters : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz"}) {
      add_ascii(letters);
      add_ascii("0123456789");
      pool.insert(pool.end(), c.set.begin(), c.set.end());
    }

    Seed(77);
    const ByteString pwd = MakeCustomPassword(500, ByteString(set, kAnsiCodePage));
    ReferenceDraws ref(77);
    std::string expected;
    std::string expected_utf8;
    for (int i = 0; i < 500; ++i) {
      const Entry& e = pool[static_cast<std::size_t>(ref.Below(static_cast<int>(pool.size())))];
      expected += e.bytes;
      expected_utf8 += e.utf8;
    }
    EXPECT_EQ(pwd.Bytes(), expected) << "page " << c.page;
    EXPECT_EQ(pwd.Tag(), kAnsiCodePage);
    // Whole characters cannot run together into another one, nor can these raw bytes, so the
    // password's UTF-8 form, which is what is hashed, is the characters drawn.
    EXPECT_EQ(Utf16ToUtf8(pwd.ToUtf16()), expected_utf8) << "page " << c.page;
    EXPECT_EQ(TheRandomSource().NextRandomWord(), ref.Word()) << "one draw per character";
  }
}

// A set handed over in another code page is taken in the password's page first.
TEST_F(PasswordsTest, AnInclusionSetInAnotherPageIsTakenInThePasswordsPage) {
  KEYLOOM_SKIP_WITHOUT_CONVERSION();
  code_page_.emplace(1252);
  Seed(5);
  const ByteString pwd =
      MakeCustomPassword(300, ByteString(std::string("\xC3\xA9\xE2\x82\xAC"), kUtf8CodePage));
  Seed(5);
  const ByteString same =
      MakeCustomPassword(300, ByteString(std::string("\xE9\x80"), kAnsiCodePage));
  EXPECT_EQ(pwd.Bytes(), same.Bytes());
  EXPECT_NE(pwd.View().find('\x80'), std::string_view::npos);
}

TEST_F(PasswordsTest, NonPositiveLengthGivesEmptyPasswordsAndDrawsNothing) {
  Seed(1);
  EXPECT_TRUE(MakeSimplePassword(0).Empty());
  EXPECT_TRUE(MakeComplexPassword(-3, ByteString()).Empty());
  EXPECT_TRUE(MakeCustomPassword(0, ByteString()).Empty());
  std::mt19937 ref(1);
  EXPECT_EQ(TheRandomSource().NextRandomWord(), ref());
}

// One run of 4096 characters per generator from the system's generator: every character of
// the pool appears, nothing else does, and none comes far more often than its weight says.
// The bounds are loose (a false alarm is less likely than 1 in 10^20): they catch a broken
// scaling or a source that repeats itself, and certify nothing.
TEST_F(PasswordsTest, SystemWordsReachEveryCharacterOfEachPoolInProportion) {
  SystemWords system;
  const ScopedWordSource scope(TheRandomSource(), &system);
  constexpr std::int32_t kLength = 4096;
  std::string simple_pool, complex_pool;
  for (int c = 33; c <= 126; ++c) {
    if (std::isalnum(c)) simple_pool += static_cast<char>(c);
    if (DefaultExclusionSet().View().find(static_cast<char>(c)) == std::string_view::npos)
      complex_pool += static_cast<char>(c);
  }
  const std::string custom_pool =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789#$abcdefghijklmnopqrstuvwxyz0123456789#$";
  struct Case {
    const char* name;
    ByteString password;
    std::string pool;  // a character's weight is how often it stands here
  };
  const Case cases[] = {
      {"simple", MakeSimplePassword(kLength), simple_pool},
      {"complex", MakeComplexPassword(kLength, DefaultExclusionSet()), complex_pool},
      {"custom", MakeCustomPassword(kLength, ByteString("#$")), custom_pool},
  };
  ASSERT_EQ(simple_pool.size(), 62u);
  ASSERT_EQ(complex_pool.size(), 85u);
  for (const Case& c : cases) {
    std::map<char, int> seen;
    for (char ch : c.password.View()) ++seen[ch];
    ASSERT_EQ(c.password.View().size(), static_cast<std::size_t>(kLength)) << c.name;
    for (const auto& [ch, count] : seen) {
      const auto weight = std::count(c.pool.begin(), c.pool.end(), ch);
      ASSERT_GT(weight, 0) << c.name << ": '" << ch << "' is not in the pool";
      const double expected = kLength * static_cast<double>(weight) / c.pool.size();
      EXPECT_LT(count, 3 * expected) << c.name << ": '" << ch << "' " << count << " times";
    }
    for (char ch : c.pool) EXPECT_EQ(seen.count(ch), 1u) << c.name << ": '" << ch << "' never";
  }
}

}  // namespace
}  // namespace keyloom
