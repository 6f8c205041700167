#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "generation/Passphrase.h"
#include "generation/RandomSource.h"
#include "generation/WordList.h"
#include "tests/support/Reference.h"
#include "tests/support/SystemWords.h"

namespace keyloom {
namespace {

using testing::ReferenceDraws;

std::vector<std::string> SplitAtHyphens(std::string_view text) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == '-') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

// The words drawn one word of std::mt19937 each; under the every-class rule each word
// capitalised, then the word that takes the digit and the digit drawn.
TEST(PassphraseTest, EqualsTheReferenceAtFixedSeeds) {
  struct Case {
    std::uint32_t seed;
    std::int32_t words;
    bool every_class;
  };
  const Case cases[] = {{1, 6, false}, {4242, 3, false}, {77, 20, false},
                        {1, 6, true},  {4242, 3, true},  {77, 20, true}};
  for (const Case& c : cases) {
    TheRandomSource() = RandomSource();
    SeedRandom(c.seed);
    const ByteString passphrase = MakePassphrase(c.words, c.every_class);

    ReferenceDraws ref(c.seed);
    std::vector<std::string> words;
    for (std::int32_t i = 0; i < c.words; ++i) words.emplace_back(WordAt(ref.Below(7776)));
    if (c.every_class) {
      for (std::string& w : words) w[0] = static_cast<char>(w[0] - 'a' + 'A');
      const std::int32_t with_digit = ref.Below(c.words);
      words[static_cast<std::size_t>(with_digit)] += static_cast<char>('0' + ref.Below(10));
    }
    std::string expected;
    for (const std::string& w : words) expected += (expected.empty() ? "" : "-") + w;
    EXPECT_EQ(passphrase.Bytes(), expected) << c.seed << " " << c.words << " " << c.every_class;
    EXPECT_EQ(TheRandomSource().NextRandomWord(), ref.Word()) << "draw count differs";
  }
}

// 400,000 words from the system's generator, about 51 for each word of the list: every word
// turns up, none three times as often as it should. Loose bounds (a false alarm is less likely
// than 1 in 10^15) that catch a broken index, not a certificate of uniformity.
TEST(PassphraseTest, SystemWordsReachEveryWordOfTheListEvenly) {
  testing::SystemWords system;
  const ScopedWordSource scope(TheRandomSource(), &system);
  constexpr int kPassphrases = 20000;
  constexpr int kWords = 20;
  // The four words with a hyphen inside are counted in their parts, which may be words too.
  const double per_word = double{kPassphrases} * kWords / kWordListSize;
  std::map<std::string, double> expected;
  for (std::int32_t i = 0; i < kWordListSize; ++i) {
    for (const std::string& part : SplitAtHyphens(WordAt(i))) expected[part] += per_word;
  }
  std::map<std::string, int> seen;
  for (int i = 0; i < kPassphrases; ++i) {
    const ByteString passphrase = MakePassphrase(kWords, false);
    for (const std::string& part : SplitAtHyphens(passphrase.View())) {
      ASSERT_EQ(expected.count(part), 1u) << "not from the list: " << part;
      ++seen[part];
    }
  }
  for (const auto& [part, count] : expected) {
    EXPECT_GT(seen[part], 0) << part << " never";
    EXPECT_LT(seen[part], 3 * count) << part;
  }
}

// Under the every-class rule each word begins with a capital and exactly one word ends with a
// digit, which takes every value.
TEST(PassphraseTest, EveryClassCapitalisesEachWordAndAddsOneDigit) {
  testing::SystemWords system;
  const ScopedWordSource scope(TheRandomSource(), &system);
  std::map<char, int> digits;
  for (int i = 0; i < 2000; ++i) {
    const std::string text = MakePassphrase(4, true).Bytes();
    int digit_count = 0;
    int capitals = 0;
    for (char c : text) {
      if (c >= '0' && c <= '9') {
        ++digit_count;
        ++digits[c];
      }
      if (c >= 'A' && c <= 'Z') ++capitals;
    }
    ASSERT_EQ(digit_count, 1) << text;
    ASSERT_EQ(capitals, 4) << text;
    ASSERT_TRUE(text[0] >= 'A' && text[0] <= 'Z') << text;
  }
  EXPECT_EQ(digits.size(), 10u);
}

}  // namespace
}  // namespace keyloom
