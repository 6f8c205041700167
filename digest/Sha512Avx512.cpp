// SHA-512 (and SHA-384) with the schedule of two blocks in 256-bit registers with AVX-512VL:
// a rotation is one instruction, and the three terms of a small sigma are joined by one
// three-input logic instruction instead of two XORs.
#include "digest/AcceleratedBlocks.h"

#if defined(KEYLOOM_X86_64_PATHS)

#define KEYLOOM_SHA512_VECTOR_TARGET __attribute__((target("avx2,avx512f,avx512vl,bmi,bmi2")))
#include "digest/Sha512TwoBlocks.h"

namespace keyloom::digest_detail {

namespace {

struct TAvx512Vector {
  // FIPS 180-4, (4.12) and (4.13), on four words at once; 0x96 is the truth table of a ^ b ^ c.
  template <TSigmaAmounts r>
  KEYLOOM_SHA512_VECTOR_TARGET KEYLOOM_FORCE_INLINE static __m256i SmallSigma(__m256i x) {
    return _mm256_ternarylogic_epi64(_mm256_ror_epi64(x, r.First), _mm256_ror_epi64(x, r.Second),
                                     _mm256_srli_epi64(x, r.Third), 0x96);
  }
};

}  // namespace

KEYLOOM_SHA512_VECTOR_TARGET void Sha512BlocksAvx512(std::uint64_t* state,
                                                     const std::uint8_t* blocks,
                                                     std::size_t count) {
  Sha512TwoBlocksAtOnce<TAvx512Vector>(state, blocks, count);
}

}  // namespace keyloom::digest_detail

#endif
