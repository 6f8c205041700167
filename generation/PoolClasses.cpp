#include "generation/PoolClasses.h"

#include <bit>

#include "generation/Logarithms.h"

namespace keyloom {

void PoolClasses::Add(CharClass c, std::int64_t weight) {
  Weight[c] += weight;
  if (weight > 1) {
    WeightLog2Weight[c] += static_cast<double>(weight) * Log2(static_cast<double>(weight));
  }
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

}  // namespace keyloom
