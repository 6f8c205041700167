// SHA-512 (and SHA-384) with the message schedule of two blocks computed at once in 256-bit
// vector registers and the rounds on general registers with BMI2, written once for the vector
// instruction sets that compute the small sigma functions (Vector::SmallSigma). Each register
// holds words 2i and 2i + 1 of the first block in its low half and of the second block in its
// high half; the byte alignment works within each half, so the two blocks never mix.
//
// Only for the files of the block functions: the includer defines
// KEYLOOM_SHA512_VECTOR_TARGET, the target attribute of its instruction set, which every
// function here carries so that the compiler inlines them into the block function.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "digest/Sha2Rounds.h"
#include "digest/WordOps.h"

namespace keyloom::digest_detail {

namespace {

// Words 2i and 2i + 1 of both blocks, FIPS 180-4, section 6.4.2, step 1, and K added for the
// rounds: wk[4i..4i+3] holds K + W for words 2i, 2i + 1 of the first block, then of the second.
// x holds the pairs i - 8 to i - 1 at index i mod 8; W[t] depends on W[t - 2], so a pair is
// as many words as can be computed together.
template <typename Vector, int i>
KEYLOOM_SHA512_VECTOR_TARGET KEYLOOM_FORCE_INLINE void SchedulePair(__m256i* x, std::uint64_t* wk) {
  constexpr TSha2Sigmas kSigmas = TSha512Words::kSigmas;
  if constexpr (i >= 8) {
    // W[t-7], W[t-6] and W[t-15], W[t-14] straddle two pairs each.
    const __m256i w7 = _mm256_alignr_epi8(x[(i - 3) % 8], x[(i - 4) % 8], 8);
    const __m256i w15 = _mm256_alignr_epi8(x[(i - 7) % 8], x[i % 8], 8);
    x[i % 8] = _mm256_add_epi64(
        _mm256_add_epi64(Vector::template SmallSigma<kSigmas.SmallSigma1>(x[(i - 1) % 8]), w7),
        _mm256_add_epi64(Vector::template SmallSigma<kSigmas.SmallSigma0>(w15), x[i % 8]));
  }
  const __m256i k = _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(&TSha512Words::kK[2 * i])));
  _mm256_store_si256(reinterpret_cast<__m256i*>(&wk[4 * i]), _mm256_add_epi64(x[i % 8], k));
  // The rounds read each word back from memory as an operand of their first addition. Left to
  // itself the compiler takes the words out of the vector register instead, with extractions
  // that compete with the schedule's shuffles for the same execution port.
  __asm__ __volatile__("" ::: "memory");
}

template <typename Vector, int i>
KEYLOOM_SHA512_VECTOR_TARGET KEYLOOM_FORCE_INLINE void ScheduleFourPairs(__m256i* x,
                                                                         std::uint64_t* wk) {
  SchedulePair<Vector, i>(x, wk);
  SchedulePair<Vector, i + 1>(x, wk);
  SchedulePair<Vector, i + 2>(x, wk);
  SchedulePair<Vector, i + 3>(x, wk);
}

// K[t] + W[t] of the first block from the interleaved schedule. Every other round it also
// computes the pair needed sixteen rounds later, so that the vector work runs beside the
// rounds, spread evenly, instead of before them or in bursts.
template <typename Vector>
struct TFirstBlockSchedule {
  __m256i* x;
  std::uint64_t* wk;

  // Not forced inline: the round templates it is called from are compiled for any x86-64, and
  // the compiler inlines it only once they sit inside the block function.
  template <int t>
  KEYLOOM_SHA512_VECTOR_TARGET std::uint64_t KW() {
    if constexpr (t % 2 == 0 && t <= 62) SchedulePair<Vector, t / 2 + 8>(x, wk);
    return wk[4 * (t / 2) + t % 2];
  }
};

// K[t] + W[t] of the second block, all computed by then.
struct TSecondBlockSchedule {
  const std::uint64_t* wk;

  template <int t>
  KEYLOOM_FORCE_INLINE std::uint64_t KW() const {
    return wk[4 * (t / 2) + 2 + t % 2];
  }
};

// The block function, two blocks at a time.
template <typename Vector>
KEYLOOM_SHA512_VECTOR_TARGET KEYLOOM_FORCE_INLINE void Sha512TwoBlocksAtOnce(
    std::uint64_t* state, const std::uint8_t* blocks, std::size_t count) {
  // Reverses the bytes of each 64-bit word: the message is big-endian.
  const __m256i swap = _mm256_set_epi64x(0x08090A0B0C0D0E0FLL, 0x0001020304050607LL,
                                         0x08090A0B0C0D0E0FLL, 0x0001020304050607LL);
  alignas(32) std::uint64_t wk[160];
  __m256i x[8];
  std::uint64_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4], f = state[5],
                g = state[6], h = state[7];
  while (count != 0) {
    // A last odd block is scheduled twice and its copy left unused.
    const std::uint8_t* second = count >= 2 ? blocks + 128 : blocks;
    for (int j = 0; j < 8; ++j) {
      const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * j));
      const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second + 16 * j));
      x[j] =
          _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1), swap);
    }
    ScheduleFourPairs<Vector, 0>(x, wk);
    ScheduleFourPairs<Vector, 4>(x, wk);
    TFirstBlockSchedule<Vector> first{x, wk};
    Sha2AllRounds<TSha512Words, SigmaForm::SideBySide>(state, a, b, c, d, e, f, g, h, first);
    if (second == blocks) break;
    TSecondBlockSchedule next{wk};
    Sha2AllRounds<TSha512Words, SigmaForm::SideBySide>(state, a, b, c, d, e, f, g, h, next);
    blocks += 256;
    count -= 2;
  }
  WipeMemory(wk, sizeof wk);
  WipeMemory(x, sizeof x);
}

}  // namespace

}  // namespace keyloom::digest_detail
