// The program's one random source: MT19937 (Matsumoto and Nishimura, 1998) with the
// reference init_genrand, twist and tempering, built from its seed at the first draw; or,
// while one is attached, a WordSource that hands out blocks of words in its place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "generation/WordSource.h"

namespace keyloom {

class RandomSource {
 public:
  // Stores the seed only; the state is built from it at the next draw.
  void SeedRandom(std::uint32_t seed) { random_seed_ = seed; }
  std::uint32_t NextRandomWord() {
    // Most draws only take the next tempered word of a state built from the seed in force.
    if (!Ready()) Refill();
    return words_[static_cast<std::size_t>(position_++)];
  }
  // The words that the next draws return, in order, at least one: a loop that draws many
  // words reads them from here and then tells how many it took, which NextRandomWord would
  // have returned one by one.
  std::span<const std::uint32_t> PendingWords() {
    if (!Ready()) Refill();
    return std::span<const std::uint32_t>(words_).subspan(static_cast<std::size_t>(position_));
  }
  // Marks the first `count` of PendingWords() as drawn; `count` is at most its size.
  void ConsumeWords(std::size_t count) { position_ += static_cast<int>(count); }
  // Consumes `count` words as drawing them would, for a text that nobody reads: a whole block
  // of 624 that is skipped is only twisted, never tempered.
  void SkipWords(std::size_t count);
  // floor(m * w / 2^32) for one word w, with m = n, or n + 1 when n is negative: a number
  // in 0..n-1 for n > 0. Always consumes exactly one word.
  std::int32_t RandomBelow(std::int32_t n);

  // Takes every further word from `source`, a block of 624 at a time, until it is called
  // with nullptr; MT19937 and its seed rest meanwhile and then go on from a fresh
  // regeneration. Words not yet drawn are dropped either way, and wiped from memory. Naming
  // the source already in force changes nothing.
  void UseWordSource(WordSource* source);

  std::uint32_t RandomSeed() const { return random_seed_; }
  std::uint32_t SeenSeed() const { return seen_seed_; }

 private:
  // True when the next word is pending: from the attached source, or a tempered word of a
  // state built from the seed in force.
  bool Ready() const {
    return position_ < kWords && (source_ != nullptr || random_seed_ == seen_seed_);
  }
  // Fetches the next block from the attached source; otherwise builds the state when the seed
  // changed or was never used, and regenerates it: after 624 words, and right after a build.
  void Refill();
  void BuildState(std::uint32_t seed);
  // The reference twist of all 624 words, then the tempering of each into words_.
  void Regenerate();
  // The twist alone, for a block that is skipped whole.
  void TwistOnly();

  static constexpr int kWords = 624;
  std::array<std::uint32_t, kWords> state_{};
  std::array<std::uint32_t, kWords> words_{};  // the tempered state: the next 624 outputs
  int position_ = kWords + 1;                  // 625: the state was never built
  std::uint32_t random_seed_ = 0;
  std::uint32_t seen_seed_ = 0;
  WordSource* source_ = nullptr;
  int resume_position_ = kWords + 1;  // where MT19937 goes on once the source is let go
};

// Attaches a word source to a random source for one scope: the words it gave are wiped and
// MT19937 is back in force when the scope ends, also when it ends by an error.
class ScopedWordSource {
 public:
  ScopedWordSource(RandomSource& random, WordSource* source) : random_(random) {
    random_.UseWordSource(source);
  }
  ~ScopedWordSource() { random_.UseWordSource(nullptr); }
  ScopedWordSource(const ScopedWordSource&) = delete;
  ScopedWordSource& operator=(const ScopedWordSource&) = delete;

 private:
  RandomSource& random_;
};

// The scaling of RandomBelow: floor(m * word / 2^32), m = n, or n + 1 when n is negative.
// The arithmetic shift of the signed product is that floor for either sign.
inline std::int32_t ScaleBelow(std::int32_t n, std::uint32_t word) {
  const std::int64_t m = n >= 0 ? n : static_cast<std::int64_t>(n) + 1;
  return static_cast<std::int32_t>((m * static_cast<std::int64_t>(word)) >> 32);
}

inline std::int32_t RandomSource::RandomBelow(std::int32_t n) {
  return ScaleBelow(n, NextRandomWord());
}

// The process-wide source that every generator draws from.
RandomSource& TheRandomSource();

inline void SeedRandom(std::uint32_t seed) {
  TheRandomSource().SeedRandom(seed);
}
inline std::int32_t RandomBelow(std::int32_t n) {
  return TheRandomSource().RandomBelow(n);
}

}  // namespace keyloom
