// The four classes a password's characters fall in, and how much of a pool each class holds:
// what the every-class rule asks of a password and what the strength of a pool is computed from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "generation/Logarithms.h"

namespace keyloom {

enum CharClass : std::size_t {
  kUpperClass,
  kLowerClass,
  kDigitClass,
  kOtherClass,
  kCharClassCount
};

// A one-byte character's class: A-Z, a-z, 0-9, or anything else.
constexpr CharClass ClassOfByte(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return kUpperClass;
  if (c >= 'a' && c <= 'z') return kLowerClass;
  if (c >= '0' && c <= '9') return kDigitClass;
  return kOtherClass;
}

// One bit for each class, 1 << CharClass.
using ClassMask = unsigned;

// A pool's characters summed by class. Each character has a weight, the number of the pool's
// entries it stands in (1 for each candidate of a pool drawn with rejection; in the custom pool
// 1 for a letter, 2 for a digit, more where the inclusion set repeats one): a draw picks a
// character with the chance weight / Total().
struct PoolClasses {
  std::array<std::int64_t, kCharClassCount> Weight{};
  // The sum of weight x log2(weight) over the class's characters: 0 where every weight is 1.
  std::array<double, kCharClassCount> WeightLog2Weight{};

  // Counts one more character of the pool, of class `c`, standing in `weight` entries.
  void Add(CharClass c, std::int64_t weight) {
    Weight[c] += weight;
    if (weight > 1) {
      WeightLog2Weight[c] += static_cast<double>(weight) * Log2(static_cast<double>(weight));
    }
  }
  std::int64_t Total() const;
  // The classes of which the pool holds a character.
  ClassMask Held() const;
};

// How many classes a mask names.
int ClassCount(ClassMask mask);

}  // namespace keyloom
