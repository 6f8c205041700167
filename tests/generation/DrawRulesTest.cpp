#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "generation/Passwords.h"
#include "generation/RandomSource.h"
#include "tests/support/Reference.h"
#include "tests/support/SystemWords.h"

namespace keyloom {
namespace {

using testing::ReferenceDraws;

using testing::kLookAlikes;
using testing::ReferenceRules;
constexpr std::string_view kOtherCase = testing::kLookAlikesOtherCase;

// The rules of -y (with -k or not) for a pool of these classes.
DrawRules Ruled(const PoolClasses& pool, bool no_look_alikes) {
  return {.NoLookAlikes = no_look_alikes, .EveryClass = pool.Held()};
}

bool In(std::string_view set, char c) {
  return set.find(c) != std::string_view::npos;
}

// The classes of which a text holds a character: upper, lower, digit, other.
std::array<bool, 4> ClassesOfText(std::string_view text) {
  std::array<bool, 4> held{};
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    held[std::isupper(u) ? 0 : std::islower(u) ? 1 : std::isdigit(u) ? 2 : 3] = true;
  }
  return held;
}

TEST(DrawRulesTest, PoolClassesCountedByHand) {
  struct Case {
    const char* name;
    PoolClasses classes;
    std::array<std::int64_t, 4> weight;  // upper, lower, digit, other
    std::array<double, 4> weight_log2_weight;
  };
  const Case cases[] = {
      {"simple", SimplePoolClasses(false), {26, 26, 10, 0}, {}},
      // O D Q I S Z B G, l, and the digits 0 1 2 5 6 8 go, with o d q i s z b g and L.
      {"simple -k", SimplePoolClasses(true), {17, 17, 4, 0}, {}},
      {"strong", ComplexPoolClasses(DefaultExclusionSet(), false), {26, 26, 10, 23}, {}},
      // Four of the eight marks are in the default set already.
      {"strong -k", ComplexPoolClasses(DefaultExclusionSet(), true), {18, 25, 4, 19}, {}},
      {"complex -i -k", ComplexPoolClasses(ByteString(), true), {18, 25, 4, 24}, {}},
      // Each digit stands twice; "0" four times with the set "#0", "#" twice.
      {"custom", CustomPoolClasses(ByteString(), false), {26, 26, 20, 0}, {0, 0, 20, 0}},
      {"custom #0", CustomPoolClasses("#0", false), {26, 26, 22, 2}, {0, 0, 26, 2}},
      {"custom #0 -k", CustomPoolClasses("#0", true), {18, 25, 8, 2}, {0, 0, 8, 2}},
  };
  for (const Case& c : cases) {
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(c.classes.Weight[k], c.weight[k]) << c.name << " class " << k;
      EXPECT_DOUBLE_EQ(c.classes.WeightLog2Weight[k], c.weight_log2_weight[k])
          << c.name << " class " << k;
    }
  }
  EXPECT_EQ(LookAlikeSet().Bytes(), kLookAlikes);
}

// Long passwords from the system's generator: no look-alike anywhere (for the simple password
// not in its case variants either), and every other character of the pool still drawn.
TEST(DrawRulesTest, LookAlikesLeaveEveryPoolAndNothingElseDoes) {
  testing::SystemWords system;
  const ScopedWordSource scope(TheRandomSource(), &system);
  const DrawRules rules{.NoLookAlikes = true};
  std::string simple_pool, complex_pool, custom_pool;
  for (int i = 33; i <= 126; ++i) {
    const char c = static_cast<char>(i);
    if (In(kLookAlikes, c)) continue;
    if (std::isalnum(i) && !In(kOtherCase, c)) simple_pool += c;
    if (!In(DefaultExclusionSet().View(), c)) complex_pool += c;
    if (std::isalnum(i) || c == '#') custom_pool += c;
  }
  const ByteString simple = MakeSimplePassword(4096, rules);
  struct Case {
    const char* name;
    ByteString password;
    std::string pool;  // empty: not checked
    bool simple;
  };
  const Case cases[] = {
      {"simple", simple, simple_pool, true},
      {"simple (L)", LowerAscii(simple), {}, true},
      {"simple (U)", UpperAscii(simple), {}, true},
      {"strong", MakeComplexPassword(4096, DefaultExclusionSet(), rules), complex_pool, false},
      {"custom", MakeCustomPassword(4096, "#0O", rules), custom_pool, false},
  };
  for (const Case& c : cases) {
    for (char ch : c.password.View()) {
      ASSERT_FALSE(In(kLookAlikes, ch)) << c.name << ": " << ch;
      ASSERT_FALSE(c.simple && In(kOtherCase, ch)) << c.name << ": " << ch;
    }
    const std::set<char> seen(c.password.View().begin(), c.password.View().end());
    if (!c.pool.empty()) {
      EXPECT_EQ(std::string(seen.begin(), seen.end()), c.pool) << c.name;
    }
  }
}

// At fixed seeds, short passwords under the every-class rule (with and without look-alikes)
// equal a reference that draws with std::mt19937 and starts again whole whenever a class is
// missing; the draws that follow line up too.
TEST(DrawRulesTest, EveryClassRedrawsWholeAsTheReferenceDoes) {
  constexpr std::int32_t kLength = 8;
  struct Kind {
    const char* name;
    std::function<ByteString(DrawRules)> make;
    std::function<std::string(ReferenceDraws&, ReferenceRules)> reference;
    std::function<PoolClasses(bool)> classes;  // of the pool, with -k or not
  };
  const Kind kinds[] = {
      {"simple", [](DrawRules r) { return MakeSimplePassword(kLength, r); },
       [](ReferenceDraws& ref, ReferenceRules r) { return ref.SimplePassword(kLength, r); },
       [](bool k) { return SimplePoolClasses(k); }},
      {"strong", [](DrawRules r) { return MakeComplexPassword(kLength, DefaultExclusionSet(), r); },
       [](ReferenceDraws& ref, ReferenceRules r) {
         return ref.ComplexPassword(kLength, testing::kDefaultExclusion, r);
       },
       [](bool k) { return ComplexPoolClasses(DefaultExclusionSet(), k); }},
      {"custom", [](DrawRules r) { return MakeCustomPassword(kLength, "#", r); },
       [](ReferenceDraws& ref, ReferenceRules r) { return ref.CustomPassword(kLength, "#", r); },
       [](bool k) { return CustomPoolClasses("#", k); }},
  };
  for (const Kind& kind : kinds) {
    for (bool k : {false, true}) {
      int redrawn = 0;
      for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        TheRandomSource() = RandomSource();
        SeedRandom(seed);
        const ByteString password = kind.make(Ruled(kind.classes(k), k));
        ReferenceDraws ref(seed);
        const std::string expected = kind.reference(ref, {k, true});
        EXPECT_EQ(password.Bytes(), expected) << kind.name << " -k " << k << " seed " << seed;
        EXPECT_EQ(TheRandomSource().NextRandomWord(), ref.Word()) << kind.name << " " << seed;
        ReferenceDraws first_draw(seed);
        if (kind.reference(first_draw, {k, false}) != expected) ++redrawn;
      }
      EXPECT_GT(redrawn, 0) << kind.name << ": no seed needed a second draw";
    }
  }
}

// Many short passwords from the system's generator hold a character of every class.
TEST(DrawRulesTest, EveryClassHoldsOverManyShortPasswords) {
  testing::SystemWords system;
  const ScopedWordSource scope(TheRandomSource(), &system);
  for (bool k : {false, true}) {
    const DrawRules simple = Ruled(SimplePoolClasses(k), k);
    const DrawRules strong = Ruled(ComplexPoolClasses(DefaultExclusionSet(), k), k);
    const DrawRules custom = Ruled(CustomPoolClasses("#", k), k);
    for (int i = 0; i < 2000; ++i) {
      const std::array<bool, 4> alnum{true, true, true, false};
      const std::array<bool, 4> all{true, true, true, true};
      ASSERT_EQ(ClassesOfText(MakeSimplePassword(8, simple).View()), alnum) << k;
      ASSERT_EQ(ClassesOfText(MakeComplexPassword(8, DefaultExclusionSet(), strong).View()), all);
      ASSERT_EQ(ClassesOfText(MakeCustomPassword(8, "#", custom).View()), all) << k;
    }
  }
}

// A password too short to hold every class is drawn once, as without the rule.
TEST(DrawRulesTest, APasswordShorterThanItsClassesIsDrawnOnce) {
  TheRandomSource() = RandomSource();
  SeedRandom(9);
  const ByteString ruled = MakeComplexPassword(
      3, DefaultExclusionSet(), Ruled(ComplexPoolClasses(DefaultExclusionSet(), false), false));
  ReferenceDraws ref(9);
  EXPECT_EQ(ruled.Bytes(), ref.ComplexPassword(3));
  EXPECT_EQ(TheRandomSource().NextRandomWord(), ref.Word());
}

}  // namespace
}  // namespace keyloom
