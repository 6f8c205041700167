/*
 * Sums a pool's class weights and reports, as a bit mask, which classes the pool holds.
 */
#include "generation/PoolClasses.h"

#include <bit>

namespace keyloom {

std::int64_t PoolClasses::Total() const {
  std::int64_t total = 0;
  for (std::int64_t w : Weight) total += w;
  return total;
}

ClassMask PoolClasses::Held() const {
  ClassMask mask = 0;
  for (std::size_t c = 0; c < kCharClassCount; ++c) {
    // For example, a pool with only upper-case letters and digits gives bits 0 and 2, which is 5.
    if (Weight[c] > 0) mask |= 1u << c;
  }
  return mask;
}

int ClassCount(ClassMask mask) {
  return std::popcount(mask);
}

}  // namespace keyloom
