// The strength figures against ones worked out by hand: uniform pools, the custom pool in which
// digits and the inclusion set count twice, the every-class rule, the case variants,
// passphrases, and the cap of the process id.
#include "generation/Strength.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "generation/Logarithms.h"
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

// A pool of `size` characters of one class, each as likely as the others.
PoolClasses UniformPool(std::int64_t size) {
  PoolClasses pool;
  for (std::int64_t i = 0; i < size; ++i) pool.Add(kOtherClass, 1);
  return pool;
}

TEST(Strength, UniformPoolsGiveLengthTimesLog2OfTheirSize) {
  EXPECT_NEAR(PasswordBits(SimplePoolClasses(false), 20, false), 119.0839, 1e-4);  // 20 log2 62
  EXPECT_NEAR(PasswordBits(ComplexPoolClasses(DefaultExclusionSet(), false), 16, false), 102.5503,
              1e-4);  // 16 log2 85
  EXPECT_NEAR(PasswordBits(ComplexPoolClasses(ExtendedExclusionSet(), false), 8, false), 50.8604,
              1e-4);  // 8 log2 82
  EXPECT_NEAR(PasswordBits(ComplexPoolClasses(ByteString(), false), 10, false), 65.5459, 1e-4);
  // Bytes outside the candidates exclude nothing, and a byte named twice counts once.
  EXPECT_EQ(ComplexPoolClasses(ByteString(std::string("aa \x01\xff", 5)), false).Total(), 93);
  EXPECT_DOUBLE_EQ(PasswordBits(UniformPool(1), 5, false), 0.0);
  EXPECT_DOUBLE_EQ(PasswordBits(UniformPool(0), 5, false), 0.0);
  EXPECT_DOUBLE_EQ(PasswordBits(UniformPool(4096), 12, false), 144.0);
}

// The program computes its logarithms and powers itself; the C library's are the reference.
TEST(Strength, Log2MatchesTheLibrarys) {
  for (std::uint64_t n : {2ull, 3ull, 10ull, 36ull, 62ull, 72ull, 85ull, 94ull, 7776ull, 32768ull,
                          4194304ull, 1000003ull, 1ull << 40}) {
    EXPECT_NEAR(Log2(static_cast<double>(n)), std::log2(static_cast<double>(n)), 1e-12) << n;
    EXPECT_NEAR(SeedBits(n), std::log2(static_cast<double>(n)), 1e-12) << n;
  }
  for (double x : {0.0, -0.25, -1.0, -1.5, -10.3, -100.0, -1000.5}) {
    EXPECT_NEAR(Exp2OfNegative(x) / std::exp2(x), 1.0, 1e-14) << x;
  }
  EXPECT_EQ(Exp2OfNegative(-2000), 0.0);
  EXPECT_NEAR(Power(0.9, 4096) / std::pow(0.9, 4096), 1.0, 1e-12);
  EXPECT_EQ(Power(3.0, 0), 1.0);
}

TEST(Strength, TheCustomPoolCountsItsShannonEntropy) {
  // 52 letters of weight 1 and 10 digits of weight 2.
  EXPECT_NEAR(PasswordBits(CustomPoolClasses(ByteString(), false), 1, false), H({{1, 52}, {2, 10}}),
              1e-12);
  // The digit zero in the set: weight 4 of 74.
  EXPECT_NEAR(PasswordBits(CustomPoolClasses(ByteString("0"), false), 1, false),
              H({{1, 52}, {2, 9}, {4, 1}}), 1e-12);
  // Two specials of weight 2 each.
  EXPECT_NEAR(PasswordBits(CustomPoolClasses(ByteString("#$"), false), 20, false),
              20 * H({{1, 52}, {2, 12}}), 1e-9);
  EXPECT_LT(PasswordBits(CustomPoolClasses(ByteString(), false), 1, false), std::log2(72.0));
}

TEST(Strength, TheSeedCapsEveryFigure) {
  EXPECT_DOUBLE_EQ(SeedBits(32768), 15.0);
  EXPECT_DOUBLE_EQ(SeedBits(std::uint64_t{1} << 22), 22.0);
  EXPECT_DOUBLE_EQ(SeedBits(std::uint64_t{1} << 30), 30.0);
  EXPECT_DOUBLE_EQ(CappedBySeed(119.08, 22.0), 22.0);
  EXPECT_DOUBLE_EQ(CappedBySeed(12.5, 22.0), 12.5);
}

// Figures worked out apart from the program: the uniform ones as log2 of the count of the
// passwords (by inclusion and exclusion under the rule), the custom pool's as its Shannon
// entropy, and a small weighted pool's under the rule by listing all its 6^4 passwords.
TEST(Strength, PasswordBitsAgainstHandFigures) {
  PoolClasses tiny;  // A; b; 0 twice as likely as 1; # three times
  tiny.Add(kUpperClass, 1);
  tiny.Add(kLowerClass, 1);
  tiny.Add(kDigitClass, 2);
  tiny.Add(kDigitClass, 1);
  tiny.Add(kOtherClass, 3);
  struct Case {
    const char* name;
    double bits;
    double expected;
  };
  const Case cases[] = {
      // 16 log2 62
      {"simple 16", PasswordBits(SimplePoolClasses(false), 16, false), 95.26714096619},
      // log2(62^8 - 2 36^8 - 52^8 + 10^8 + 2 26^8)
      {"simple 8 -y", PasswordBits(SimplePoolClasses(false), 8, true), 47.18195929907584},
      {"simple 16 -k -y", PasswordBits(SimplePoolClasses(true), 16, true), 83.70002079742022},
      {"strong 16 -k -y", PasswordBits(ComplexPoolClasses(DefaultExclusionSet(), true), 16, true),
       96.0297441111217},
      // 20 (log2 72 - 20/72)
      {"custom 20", PasswordBits(CustomPoolClasses(ByteString(), false), 20, false),
       117.84294447329069},
      {"tiny 4", PasswordBits(tiny, 4, false), 8.622556248918265},
      {"tiny 4 -y", PasswordBits(tiny, 4, true), 5.503258334775645},
      // Too short for four classes: the rule does not apply.
      {"tiny 3 -y", PasswordBits(tiny, 3, true), 8.622556248918265 * 3 / 4},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.bits, c.expected, 1e-9) << c.name;
}

// The chance that one draw is kept under the every-class rule, which decides whether a run is
// refused: the simple pool's by hand, and a custom pool in which one special character stands
// in 6,000 entries (-u of 3,000 of it), so that letters and digits are all but absent.
TEST(Strength, EveryClassChanceAgainstHandFigures) {
  // (62^8 - 2 36^8 - 52^8 + 10^8 + 2 26^8) / 62^8
  EXPECT_NEAR(EveryClassChance(SimplePoolClasses(false), 8), 0.7312257678908278, 1e-12);
  EXPECT_NEAR(EveryClassChance(CustomPoolClasses(ByteString(std::string(3000, '!')), false), 8),
              1.9698149298134457e-05, 1e-15);
  // Too short to hold one of each of four classes: every draw is kept.
  EXPECT_EQ(EveryClassChance(ComplexPoolClasses(DefaultExclusionSet(), false), 3), 1.0);
}

// A case variant under the every-class rule, against all 3^5 passwords of a pool of A, a
// and 0 listed: the entropy of the lower-case texts they give. Without the rule, the figure
// of a letter that weighs twice a digit: 5 (log2 3 - 2/3).
TEST(Strength, CaseVariantBitsAgainstAListOfEveryPassword) {
  PoolClasses pool;
  pool.Add(kUpperClass, 1);
  pool.Add(kLowerClass, 1);
  pool.Add(kDigitClass, 1);
  const std::string chars = "Aa0";
  std::map<std::string, double> lowered;
  int valid = 0;
  for (int code = 0; code < 243; ++code) {
    std::string text;
    for (int rest = code, i = 0; i < 5; ++i, rest /= 3)
      text += chars[static_cast<std::size_t>(rest % 3)];
    const bool every = text.find('A') != std::string::npos && text.find('a') != std::string::npos &&
                       text.find('0') != std::string::npos;
    if (!every) continue;
    ++valid;
    std::string lower = text;
    for (char& c : lower) c = c == 'A' ? 'a' : c;
    lowered[lower] += 1;
  }
  double entropy = 0;
  for (const auto& [text, count] : lowered) {
    const double p = count / valid;
    entropy -= p * std::log2(p);
  }
  EXPECT_NEAR(CaseVariantBits(pool, 5, true), entropy, 1e-9);
  EXPECT_NEAR(CaseVariantBits(pool, 5, false), 5 * (std::log2(3.0) - 2.0 / 3), 1e-9);
  // A long password's terms lie far beyond a double and still give a figure.
  const double long_bits = CaseVariantBits(SimplePoolClasses(false), 4096, true);
  EXPECT_NEAR(long_bits, 4096 * (std::log2(62.0) - 52.0 / 62), 1e-6);
}

TEST(Strength, PassphraseBits) {
  EXPECT_NEAR(PassphraseBits(6, false), 77.54887502163469, 1e-9);  // 6 log2 7776
  EXPECT_NEAR(PassphraseBits(6, true), 83.4557656172432, 1e-9);    // and log2 60
  EXPECT_NEAR(PassphraseBits(20, false), 20 * std::log2(7776.0), 1e-9);
}

}  // namespace
}  // namespace keyloom
