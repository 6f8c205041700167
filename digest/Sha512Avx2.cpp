// SHA-512 (and SHA-384) with the schedule of two blocks in AVX2 registers: AVX2 has no vector
// rotation, so each is two shifts and an OR.
#include "digest/AcceleratedBlocks.h"

#if defined(KEYLOOM_X86_64_PATHS)

#define KEYLOOM_SHA512_VECTOR_TARGET __attribute__((target("avx2,bmi,bmi2")))
#include "digest/Sha512TwoBlocks.h"

namespace keyloom::digest_detail {

namespace {

struct TAvx2Vector {
  template <int n>
  KEYLOOM_SHA512_VECTOR_TARGET KEYLOOM_FORCE_INLINE static __m256i RotateRight(__m256i x) {
    return _mm256_or_si256(_mm256_srli_epi64(x, n), _mm256_slli_epi64(x, 64 - n));
  }

  // FIPS 180-4, (4.12) and (4.13), on four words at once.
  template <TSigmaAmounts r>
  KEYLOOM_SHA512_VECTOR_TARGET KEYLOOM_FORCE_INLINE static __m256i SmallSigma(__m256i x) {
    return _mm256_xor_si256(_mm256_xor_si256(RotateRight<r.First>(x), RotateRight<r.Second>(x)),
                            _mm256_srli_epi64(x, r.Third));
  }
};

}  // namespace

KEYLOOM_SHA512_VECTOR_TARGET void Sha512BlocksAvx2(std::uint64_t* state, const std::uint8_t* blocks,
                                                   std::size_t count) {
  Sha512TwoBlocksAtOnce<TAvx2Vector>(state, blocks, count);
}

}  // namespace keyloom::digest_detail

#endif
