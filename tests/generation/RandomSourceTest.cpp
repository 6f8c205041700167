#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "generation/RandomSource.h"
#include "generation/Regenerate.h"

namespace keyloom {
namespace {

TEST(RandomSource, MatchesReferenceMt19937AcrossRegenerations) {
  for (std::uint32_t seed : {0u, 1u, 5489u, 4242u, 0xFFFFFFFFu}) {
    RandomSource source;
    source.SeedRandom(seed);
    std::mt19937 reference(seed);
    for (int i = 0; i < 2000; ++i) {
      ASSERT_EQ(source.NextRandomWord(), reference()) << "seed " << seed << " word " << i;
    }
  }
}

// Words read in runs from PendingWords are the words NextRandomWord would give, also when a
// run reaches a regeneration or a new seed is stored between runs.
TEST(RandomSource, PendingWordsAreTheNextDraws) {
  RandomSource source;
  source.SeedRandom(31337);
  std::mt19937 reference(31337);
  for (std::size_t take : {std::size_t{1}, std::size_t{100}, std::size_t{0}, std::size_t{700},
                           std::size_t{624}, std::size_t{5}}) {
    std::size_t left = take;
    while (left > 0) {
      const std::span<const std::uint32_t> words = source.PendingWords();
      ASSERT_FALSE(words.empty());
      const std::size_t n = std::min(left, words.size());
      for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(words[i], reference()) << "take " << take;
      source.ConsumeWords(n);
      left -= n;
    }
    ASSERT_EQ(source.NextRandomWord(), reference()) << "after taking " << take;
  }
  source.SeedRandom(31337);
  EXPECT_EQ(source.PendingWords().front(), std::mt19937(31337)());
}

// Every accelerated regeneration against the portable one, over three regenerations in a
// row from a random state. A path this processor does not run is skipped, with the reason.
class RegenerationPath : public ::testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override {
    const THashPath& path = generation_detail::kRegeneratePaths[GetParam()];
    if (!path.Supported()) {
      GTEST_SKIP() << "this processor lacks the instructions of the " << path.Name << " path";
    }
  }
};

TEST_P(RegenerationPath, MatchesThePortablePath) {
  using namespace generation_detail;
  const TRegenerate portable = RegenerationOnPath(0);
  const TRegenerate accelerated = RegenerationOnPath(GetParam());
  std::array<std::uint32_t, kStateWords> a{};
  std::mt19937 fill(99);
  for (std::uint32_t& w : a) w = fill();
  std::array<std::uint32_t, kStateWords> b = a;
  std::array<std::uint32_t, kStateWords> words_a{};
  std::array<std::uint32_t, kStateWords> words_b{};
  for (int round = 0; round < 3; ++round) {
    portable(a.data(), words_a.data());
    accelerated(b.data(), words_b.data());
    ASSERT_EQ(a, b) << "round " << round;
    ASSERT_EQ(words_a, words_b) << "round " << round;
  }
  // The twist alone, for skipped blocks, leaves the same state as the full regeneration.
  TwistOnPath(GetParam())(b.data());
  portable(a.data(), words_a.data());
  EXPECT_EQ(a, b);
}

std::vector<std::size_t> AcceleratedRegenerations() {
  std::vector<std::size_t> paths;
  for (std::size_t path = 1; path < std::size(generation_detail::kRegeneratePaths); ++path) {
    paths.push_back(path);
  }
  return paths;
}

// Where the build has no accelerated path, the list is empty.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RegenerationPath);
INSTANTIATE_TEST_SUITE_P(EveryPath, RegenerationPath,
                         ::testing::ValuesIn(AcceleratedRegenerations()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           std::string name(generation_detail::kRegeneratePaths[info.param].Name);
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// Hands out consecutive numbers, and remembers where it wrote them.
class CountingSource final : public WordSource {
 public:
  void FillWords(std::span<std::uint32_t> words) override {
    for (std::uint32_t& w : words) w = next++;
    blocks.push_back(words);
  }
  std::uint32_t next = 1;
  std::vector<std::span<std::uint32_t>> blocks;
};

// An attached source gives every word in blocks of 624, whatever seed is stored meanwhile;
// once it is let go its words are wiped and MT19937 goes on.
TEST(RandomSource, AttachedSourceGivesEveryWordThenIsWipedAndLetGo) {
  RandomSource source;
  source.SeedRandom(5489);
  std::mt19937 reference(5489);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(source.NextRandomWord(), reference());

  CountingSource counting;
  {
    const ScopedWordSource scope(source, &counting);
    source.SeedRandom(77);
    for (std::uint32_t expected = 1; expected <= 1000; ++expected) {
      ASSERT_EQ(source.NextRandomWord(), expected);
    }
    EXPECT_EQ(source.RandomBelow(94), ScaleBelow(94, 1001));
    ASSERT_EQ(counting.blocks.size(), 2u);
    EXPECT_EQ(counting.blocks[0].size(), 624u);
    source.SeedRandom(4294961806u);  // the complement held since 5489 was built: no rebuild
  }
  for (const std::uint32_t w : counting.blocks.back()) ASSERT_EQ(w, 0u) << "left in memory";
  // The rest of the block that stood pending when the source came is dropped.
  for (int i = 10; i < 624; ++i) reference();
  EXPECT_EQ(source.NextRandomWord(), reference());

  // A seed stored while a source was attached is built once it is let go.
  {
    const ScopedWordSource scope(source, &counting);
    source.SeedRandom(77);
    source.NextRandomWord();
  }
  EXPECT_EQ(source.NextRandomWord(), std::mt19937(77)());
}

TEST(RandomSource, AFailingSourceDrawsNothingInstead) {
  struct Failing final : WordSource {
    void FillWords(std::span<std::uint32_t>) override { throw std::runtime_error("refused"); }
  } failing;
  RandomSource source;
  source.SeedRandom(5489);
  const ScopedWordSource scope(source, &failing);
  EXPECT_THROW(source.NextRandomWord(), std::runtime_error);
  EXPECT_THROW(source.PendingWords(), std::runtime_error);
}

// Skipping words leaves the source where drawing them would, whether the skip starts in a block
// or at its end, covers whole blocks (twisted only) or ends inside one, or comes first.
TEST(RandomSource, SkippedWordsAreConsumedAsIfDrawn) {
  for (std::size_t drawn_first : {0u, 1u, 623u, 624u, 700u}) {
    for (std::size_t skipped : {0u, 1u, 623u, 624u, 625u, 1248u, 4096u, 5000u}) {
      RandomSource source;
      source.SeedRandom(2024);
      std::mt19937 reference(2024);
      for (std::size_t i = 0; i < drawn_first; ++i) ASSERT_EQ(source.NextRandomWord(), reference());
      source.SkipWords(skipped);
      reference.discard(skipped);
      for (int i = 0; i < 1300; ++i) {
        ASSERT_EQ(source.NextRandomWord(), reference())
            << "drawn " << drawn_first << ", skipped " << skipped << ", word " << i;
      }
    }
  }
}

TEST(RandomSource, PublishedWordsForSeed5489) {
  RandomSource source;
  source.SeedRandom(5489);
  EXPECT_EQ(source.NextRandomWord(), 3499211612u);
  EXPECT_EQ(source.NextRandomWord(), 581869302u);
  EXPECT_EQ(source.NextRandomWord(), 3890346734u);
  for (int i = 4; i < 624; ++i) source.NextRandomWord();
  EXPECT_EQ(source.NextRandomWord(), 4020325887u);  // word 624
  EXPECT_EQ(source.NextRandomWord(), 4178893912u);  // first word after the regeneration
}

TEST(RandomSource, UnseededSourceBuildsFromZero) {
  RandomSource source;
  EXPECT_EQ(source.NextRandomWord(), 2357136044u);
}

TEST(RandomSource, SeedIsComplementedWhenTheStateIsBuilt) {
  RandomSource source;
  source.SeedRandom(5489);
  EXPECT_EQ(source.RandomSeed(), 5489u);
  source.NextRandomWord();
  EXPECT_EQ(source.RandomSeed(), 4294961806u);
  EXPECT_EQ(source.SeenSeed(), 4294961806u);
}

TEST(RandomSource, StoringTheSameSeedAgainRestartsTheSequence) {
  RandomSource source;
  source.SeedRandom(5489);
  for (int i = 0; i < 10; ++i) source.NextRandomWord();
  source.SeedRandom(5489);
  EXPECT_EQ(source.NextRandomWord(), 3499211612u);
}

TEST(RandomSource, StoringTheHeldComplementContinuesTheSequence) {
  RandomSource source;
  std::mt19937 reference(5489);
  source.SeedRandom(5489);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(source.NextRandomWord(), reference());
  source.SeedRandom(4294961806u);
  EXPECT_EQ(source.NextRandomWord(), reference());
}

TEST(RandomBelow, ScalesOneWordWithoutRejection) {
  RandomSource a;
  a.SeedRandom(5489);
  EXPECT_EQ(a.RandomBelow(75), 61);  // word 3499211612
  RandomSource b;
  b.SeedRandom(5489);
  EXPECT_EQ(b.RandomBelow(94), 76);
}

TEST(RandomBelow, EveryCallConsumesExactlyOneWord) {
  RandomSource source;
  std::mt19937 reference(77);
  source.SeedRandom(77);
  for (std::int32_t n : {0, 1, 2, 75, 94, 72, 1000, -1, -5, 2147483647}) {
    const std::int32_t got = source.RandomBelow(n);
    const std::uint32_t w = reference();
    EXPECT_EQ(got, ScaleBelow(n, w)) << "n " << n;
  }
  EXPECT_EQ(source.NextRandomWord(), reference());
}

TEST(ScaleBelow, CutsTheWordRangeIntoNRuns) {
  struct Case {
    std::int32_t n;
    std::uint32_t word;
    std::int32_t expected;
  };
  const Case cases[] = {
      {75, 0u, 0},
      {75, 0xFFFFFFFFu, 74},
      {94, 0u, 0},
      {94, 0xFFFFFFFFu, 93},
      {72, 0xFFFFFFFFu, 71},
      {1, 0xFFFFFFFFu, 0},
      {0, 0xFFFFFFFFu, 0},
      {2, 0x7FFFFFFFu, 0},
      {2, 0x80000000u, 1},
      {-1, 0xFFFFFFFFu, 0},
      {-5, 0xFFFFFFFFu, -4},
      {-5, 1u, -1},
      {-5, 0u, 0},
      {2147483647, 0xFFFFFFFFu, 2147483646},
      {-2147483647 - 1, 0xFFFFFFFFu, -2147483647},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleBelow(c.n, c.word), c.expected) << c.n << " " << c.word;
  }
}

}  // namespace
}  // namespace keyloom
