// The strength figures against ones worked out by hand: uniform pools, the custom pool in which
// digits and the inclusion set count twice, the case variants, and the cap of the process id.
#include "generation/Strength.h"

#include <gtest/gtest.h>

#include <cmath>

#include "generation/Passwords.h"

namespace keyloom {
namespace {

double H(std::initializer_list<std::pair<int, int>> weights_and_counts) {
  double total = 0;
  for (auto [weight, count] : weights_and_counts) total += weight * count;
  double bits = 0;
  for (auto [weight, count] : weights_and_counts) {
    bits -= count * (weight / total) * std::log2(weight / total);
  }
  return bits;
}

TEST(Strength, UniformPoolsGiveLengthTimesLog2OfTheirSize) {
  EXPECT_NEAR(TextBits(20, PoolOfPlaces(SimplePlaces())), 119.0839, 1e-4);  // 20 log2 62
  EXPECT_NEAR(TextBits(16, PoolOfPlaces(ComplexPlaces(DefaultExclusionSet()))), 102.5503,
              1e-4);  // 16 log2 85
  EXPECT_NEAR(TextBits(8, PoolOfPlaces(ComplexPlaces(ExtendedExclusionSet()))), 50.8604,
              1e-4);  // 8 log2 82
  EXPECT_NEAR(TextBits(10, PoolOfPlaces(ComplexPlaces(ByteString()))), 65.5459, 1e-4);
  // Bytes outside the candidates exclude nothing, and a byte named twice counts once.
  EXPECT_EQ(ComplexPlaces(ByteString(std::string("aa \x01\xff", 5))).size(), 93u);
  EXPECT_DOUBLE_EQ(BitsPerDraw(UniformPool(1)), 0.0);
  EXPECT_DOUBLE_EQ(BitsPerDraw(UniformPool(0)), 0.0);
  EXPECT_DOUBLE_EQ(TextBits(12, UniformPool(4096)), 144.0);
}

// The program computes its logarithms itself; the C library's log2 is the reference.
TEST(Strength, Log2MatchesTheLibrarys) {
  for (std::uint64_t n : {2ull, 3ull, 10ull, 36ull, 62ull, 72ull, 85ull, 94ull, 7776ull, 32768ull,
                          4194304ull, 1000003ull, 1ull << 40}) {
    EXPECT_NEAR(BitsPerDraw(UniformPool(n <= 100000 ? n : 2)) + 0.0,
                std::log2(static_cast<double>(n <= 100000 ? n : 2)), 1e-12)
        << n;
    EXPECT_NEAR(SeedBits(n), std::log2(static_cast<double>(n)), 1e-12) << n;
  }
}

TEST(Strength, TheCustomPoolCountsItsShannonEntropy) {
  // 52 letters of weight 1 and 10 digits of weight 2.
  EXPECT_NEAR(TextBits(1, PoolOfPlaces(CustomPlaces(ByteString()))), H({{1, 52}, {2, 10}}), 1e-12);
  // The digit zero in the set: weight 4 of 74.
  EXPECT_NEAR(BitsPerDraw(PoolOfPlaces(CustomPlaces(ByteString("0")))),
              H({{1, 52}, {2, 9}, {4, 1}}), 1e-12);
  // Two specials of weight 2 each.
  EXPECT_NEAR(TextBits(20, PoolOfPlaces(CustomPlaces(ByteString("#$")))),
              20 * H({{1, 52}, {2, 12}}), 1e-9);
  EXPECT_LT(BitsPerDraw(PoolOfPlaces(CustomPlaces(ByteString()))), std::log2(72.0));
}

TEST(Strength, TheSeedCapsEveryFigure) {
  EXPECT_DOUBLE_EQ(SeedBits(32768), 15.0);
  EXPECT_DOUBLE_EQ(SeedBits(std::uint64_t{1} << 22), 22.0);
  EXPECT_DOUBLE_EQ(SeedBits(std::uint64_t{1} << 30), 30.0);
  EXPECT_DOUBLE_EQ(CappedBySeed(119.08, 22.0), 22.0);
  EXPECT_DOUBLE_EQ(CappedBySeed(12.5, 22.0), 12.5);
}

}  // namespace
}  // namespace keyloom
