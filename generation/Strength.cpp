#include "generation/Strength.h"

#include <algorithm>
#include <vector>

#include "generation/Logarithms.h"
#include "generation/WordList.h"

namespace keyloom {
namespace {

// Whether the every-class rule applies to a password of `length` from a pool with `held`.
bool RuleApplies(bool every_class, ClassMask held, std::int64_t length) {
  return every_class && length >= ClassCount(held);
}

// A character of weight w has the chance p = w / N, and a password the product of its
// characters' chances. Over the passwords that avoid the classes of a set T, the sum of the
// chances is q^L and the sum of chance x log2(1 / chance) is L q^(L-1) h, where q is the share
// of the pool outside T and h the sum of p log2(1 / p) over those characters. Adding these with
// the sign (-1)^|T| over every subset T of the pool's classes leaves the passwords that miss
// no class: their total chance P and the sum E.
struct RuleSums {
  double chance = 0;   // P
  double entropy = 0;  // E
};

RuleSums SumsUnderRule(const PoolClasses& pool, std::int64_t length, bool every_class) {
  RuleSums sums;
  const auto total = static_cast<double>(pool.Total());
  const ClassMask held = pool.Held();
  const ClassMask rule = RuleApplies(every_class, held, length) ? held : 0;
  const double log2_total = Log2(total);
  const auto l = static_cast<double>(length);
  // Every subset of the classes the rule names, the empty set first.
  ClassMask avoided = 0;
  do {
    double weight = 0;
    double weight_log2_weight = 0;
    for (std::size_t c = 0; c < kCharClassCount; ++c) {
      if ((avoided >> c & 1u) != 0) continue;
      weight += static_cast<double>(pool.Weight[c]);
      weight_log2_weight += pool.WeightLog2Weight[c];
    }
    const double q = weight / total;
    const double h = q * log2_total - weight_log2_weight / total;
    const double sign = ClassCount(avoided) % 2 == 0 ? 1.0 : -1.0;
    sums.chance += sign * Power(q, length);
    sums.entropy += sign * l * Power(q, length - 1) * h;
    avoided = (avoided - rule) & rule;
  } while (avoided != 0);
  return sums;
}

}  // namespace

// The entropy of a password drawn again until it holds every class is E / P + log2 P. For a
// uniform pool that is log2(N^L P), the count.
double PasswordBits(const PoolClasses& pool, std::int64_t length, bool every_class) {
  if (length <= 0 || pool.Total() == 0) return 0;
  const RuleSums sums = SumsUnderRule(pool, length, every_class);
  // Rounding could only leave no chance where the rule is all but impossible to meet.
  if (sums.chance <= 0) return 0;
  return sums.entropy / sums.chance + Log2(sums.chance);
}

double EveryClassChance(const PoolClasses& pool, std::int64_t length) {
  if (length <= 0 || pool.Total() == 0) return 1;
  const double chance = SumsUnderRule(pool, length, true).chance;
  return chance > 0 ? chance : 0;
}

// The variant Y of a password X drops the case of its m letters: of the passwords X that give
// one Y, every one is as likely, so H(Y) = H(X) - E[log2 c(m)], with c(m) the number of case
// choices for m letters that the rule allows: 2^m without it, 2^m - 2 (not all upper, not all
// lower, and a digit among the other places) under it. The share of the passwords with m
// letters is C(L, m) (2a)^m d^(L-m) c(m) / 2^m over their total, for a letter pairs and d
// digits; the sum runs in logarithms, as the terms of a long password are beyond a double.
double CaseVariantBits(const PoolClasses& simple_pool, std::int64_t length, bool every_class) {
  const double bits = PasswordBits(simple_pool, length, every_class);
  if (length <= 0) return bits;
  const bool rule = RuleApplies(every_class, simple_pool.Held(), length);
  const auto letters = static_cast<double>(simple_pool.Weight[kUpperClass]);
  const auto digits = static_cast<double>(simple_pool.Weight[kDigitClass]);
  std::vector<double> log2_share;  // log2 of each m's share, before dividing by the total
  std::vector<double> log2_choices;
  double log2_binomial = 0;  // log2 C(L, m), carried from one m to the next
  for (std::int64_t m = 0; m <= length; ++m) {
    const auto md = static_cast<double>(m);
    if (m > 0) {
      log2_binomial += Log2(static_cast<double>(length - m + 1)) - Log2(md);
    }
    if (rule && (m < 2 || m == length)) continue;
    if ((m > 0 && letters == 0) || (m < length && digits == 0)) continue;
    // log2(2^m - 2) = m + log2(1 - 2^(1 - m)).
    const double choices = rule ? md + Log2(1 - Exp2OfNegative(1 - md)) : md;
    double share = log2_binomial + choices - md;
    if (m > 0) share += md * Log2(2 * letters);
    if (m < length) share += static_cast<double>(length - m) * Log2(digits);
    log2_share.push_back(share);
    log2_choices.push_back(choices);
  }
  if (log2_share.empty()) return bits;
  const double top = *std::max_element(log2_share.begin(), log2_share.end());
  double total = 0;
  double expected = 0;
  for (std::size_t i = 0; i < log2_share.size(); ++i) {
    const double weight = Exp2OfNegative(log2_share[i] - top);
    total += weight;
    expected += weight * log2_choices[i];
  }
  return bits - expected / total;
}

double PassphraseBits(std::int32_t words, bool every_class) {
  if (words <= 0) return 0;
  double bits = words * Log2(static_cast<double>(kWordListSize));
  if (every_class) bits += Log2(10.0 * words);
  return bits;
}

double SeedBits(std::uint64_t process_ids) {
  return process_ids <= 1 ? 0.0 : Log2(static_cast<double>(process_ids));
}

double CappedBySeed(double bits, double seed_bits) {
  return std::min(bits, seed_bits);
}

}  // namespace keyloom
