// SHA-512 (and SHA-384) with the message schedule of two blocks computed at once in AVX2
// registers and the rounds on general registers with BMI2. Each 256-bit register holds words
// 2i and 2i + 1 of the first block in its low half and of the second block in its high half;
// AVX2's byte alignment works within each half, so the two blocks never mix.
#include "digest/AcceleratedBlocks.h"

#if defined(KEYLOOM_X86_64_PATHS)

#include <immintrin.h>

#include "digest/Sha2Rounds.h"
#include "digest/WordOps.h"

#define KEYLOOM_AVX2_TARGET __attribute__((target("avx2,bmi,bmi2")))

namespace keyloom::digest_detail {

namespace {

template <int n>
KEYLOOM_AVX2_TARGET KEYLOOM_FORCE_INLINE __m256i RotateRight(__m256i x) {
  return _mm256_or_si256(_mm256_srli_epi64(x, n), _mm256_slli_epi64(x, 64 - n));
}

// FIPS 180-4, (4.12) and (4.13), on four words at once.
template <TSigmaAmounts r>
KEYLOOM_AVX2_TARGET KEYLOOM_FORCE_INLINE __m256i SmallSigma(__m256i x) {
  return _mm256_xor_si256(_mm256_xor_si256(RotateRight<r.First>(x), RotateRight<r.Second>(x)),
                          _mm256_srli_epi64(x, r.Third));
}

// Words 2i and 2i + 1 of both blocks, FIPS 180-4, section 6.4.2, step 1, and K added for the
// rounds: wk[4i..4i+3] holds K + W for words 2i, 2i + 1 of the first block, then of the second.
// x holds the pairs i - 8 to i - 1 at index i mod 8; W[t] depends on W[t - 2], so a pair is
// as many words as can be computed together.
template <int i>
KEYLOOM_AVX2_TARGET KEYLOOM_FORCE_INLINE void SchedulePair(__m256i* x, std::uint64_t* wk) {
  constexpr TSha2Sigmas kSigmas = TSha512Words::kSigmas;
  if constexpr (i >= 8) {
    // W[t-7], W[t-6] and W[t-15], W[t-14] straddle two pairs each.
    const __m256i w7 = _mm256_alignr_epi8(x[(i - 3) % 8], x[(i - 4) % 8], 8);
    const __m256i w15 = _mm256_alignr_epi8(x[(i - 7) % 8], x[i % 8], 8);
    x[i % 8] =
        _mm256_add_epi64(_mm256_add_epi64(SmallSigma<kSigmas.SmallSigma1>(x[(i - 1) % 8]), w7),
                         _mm256_add_epi64(SmallSigma<kSigmas.SmallSigma0>(w15), x[i % 8]));
  }
  const __m256i k = _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(&TSha512Words::kK[2 * i])));
  _mm256_store_si256(reinterpret_cast<__m256i*>(&wk[4 * i]), _mm256_add_epi64(x[i % 8], k));
}

template <int i>
KEYLOOM_AVX2_TARGET KEYLOOM_FORCE_INLINE void ScheduleFourPairs(__m256i* x, std::uint64_t* wk) {
  SchedulePair<i>(x, wk);
  SchedulePair<i + 1>(x, wk);
  SchedulePair<i + 2>(x, wk);
  SchedulePair<i + 3>(x, wk);
}

// K[t] + W[t] of the first block from the interleaved schedule. Every eight rounds it also
// computes the four pairs needed sixteen rounds later, so that the vector work runs beside the
// rounds instead of before them.
struct TFirstBlockSchedule {
  __m256i* x;
  std::uint64_t* wk;

  // Not forced inline: the round templates it is called from are compiled for any x86-64, and
  // the compiler inlines it only once they sit inside Sha512BlocksAvx2.
  template <int t>
  KEYLOOM_AVX2_TARGET std::uint64_t KW() {
    if constexpr (t % 8 == 0 && t <= 56) ScheduleFourPairs<t / 2 + 8>(x, wk);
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

}  // namespace

KEYLOOM_AVX2_TARGET void Sha512BlocksAvx2(std::uint64_t* state, const std::uint8_t* blocks,
                                          std::size_t count) {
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
    ScheduleFourPairs<0>(x, wk);
    ScheduleFourPairs<4>(x, wk);
    TFirstBlockSchedule first{x, wk};
    Sha2AllRounds<TSha512Words>(state, a, b, c, d, e, f, g, h, first);
    if (second == blocks) break;
    TSecondBlockSchedule next{wk};
    Sha2AllRounds<TSha512Words>(state, a, b, c, d, e, f, g, h, next);
    blocks += 256;
    count -= 2;
  }
  WipeMemory(wk, sizeof wk);
  WipeMemory(x, sizeof x);
}

}  // namespace keyloom::digest_detail

#endif
