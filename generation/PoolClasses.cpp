#include "generation/PoolClasses.h"

#include <bit>
#include <cmath>

namespace keyloom {

void PoolClasses::Add(CharClass c, std::int64_t weight) {
  Weight[c] += weight;
  WeightLog2Weight[c] += static_cast<double>(weight) * std::log2(static_cast<double>(weight));
}

std::int64_t PoolClasses::Total() const {
  std::int64_t total = 0;
  for (std::int64_t w : Weight) total += w;
  return total;
}

ClassMask PoolClasses::Held() const {
  ClassMask mask = 0;
  for (std::size_t c = 0; c < kCharClassCount; ++c) {
    if (Weight[c] > 0) mask |= 1u << c;
  }
  return mask;
}

int ClassCount(ClassMask mask) {
  return std::popcount(mask);
}

// A character of weight w has the chance p = w / N, and a password the product of its
// characters' chances. Over the passwords that avoid the classes of a set T, the sum of the
// chances is q^L and the sum of chance x log2(1 / chance) is L q^(L-1) h, where q is the share
// of the pool outside T and h the sum of p log2(1 / p) over those characters. Adding these with
// the sign (-1)^|T| over every subset T of the pool's classes leaves the passwords that miss
// no class: their total chance P and the sum E, and the entropy of a password drawn again until
// it is one of them is E / P + log2 P. For a uniform pool that is log2(N^L P), the count.
double PasswordBits(const PoolClasses& pool, std::int32_t length, bool every_class) {
  const auto total = static_cast<double>(pool.Total());
  if (length <= 0 || total == 0) return 0;
  const ClassMask held = pool.Held();
  const ClassMask rule = every_class && length >= ClassCount(held) ? held : 0;
  const double log2_total = std::log2(total);
  const double l = length;
  double chance = 0;   // P
  double entropy = 0;  // E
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
    chance += sign * std::pow(q, l);
    entropy += sign * l * std::pow(q, l - 1) * h;
    avoided = (avoided - rule) & rule;
  } while (avoided != 0);
  return entropy / chance + std::log2(chance);
}

}  // namespace keyloom
