// SHA-512 (and SHA-384) on the ARMv8.2 SHA-512 instructions (the SHA512H, SHA512H2, SHA512SU0
// and SHA512SU1 entries of the Arm Architecture Reference Manual for A-profile): each round
// pair takes one SHA512H and one SHA512H2, each step of the message schedule one SHA512SU0
// and one SHA512SU1 for two words.
#include "digest/AcceleratedBlocks.h"

#if defined(KEYLOOM_ARM64_PATHS)

#include <arm_neon.h>

#include "digest/Sha2Rounds.h"
#include "digest/WordOps.h"

#define KEYLOOM_ARMV8_SHA512_TARGET __attribute__((target("arch=armv8.2-a+sha3")))

namespace keyloom::digest_detail {

namespace {

// The working variables in four registers, lane 0 first: {a, b}, {c, d}, {e, f}, {g, h}.
struct TSha512Registers {
  uint64x2_t ab, cd, ef, gh;
};

// Rounds 2p and 2p + 1 of FIPS 180-4, section 6.4.2, step 3, with the schedule of words
// 2p + 16 and 2p + 17 (step 1) where the block has them. w holds the word pairs p to p + 7 at
// index p mod 8, word 2p in lane 0.
struct TRoundPair {
  template <int p>
  KEYLOOM_ARMV8_SHA512_TARGET KEYLOOM_FORCE_INLINE static void Run(TSha512Registers& r,
                                                                   uint64x2_t* w) {
    const uint64x2_t wk = vaddq_u64(w[p % 8], vld1q_u64(&TSha512Words::kK[2 * p]));
    if constexpr (p < 32) {
      // SHA512SU0: W[t-16] + sigma0(W[t-15]); SHA512SU1 adds sigma1(W[t-2]) and W[t-7].
      w[p % 8] = vsha512su1q_u64(vsha512su0q_u64(w[p % 8], w[(p + 1) % 8]), w[(p + 7) % 8],
                                 vextq_u64(w[(p + 4) % 8], w[(p + 5) % 8], 1));
    }
    // SHA512H takes h + K + W of the first round in its upper lane and g + K + W of the second
    // in its lower, f g and d e, and gives T1 of both rounds (upper lane first): the new e of
    // each is T1 added to d and to c.
    const uint64x2_t h_wk = vaddq_u64(r.gh, vextq_u64(wk, wk, 1));
    const uint64x2_t t1 = vsha512hq_u64(h_wk, vextq_u64(r.ef, r.gh, 1), vextq_u64(r.cd, r.ef, 1));
    const uint64x2_t new_ef = vaddq_u64(r.cd, t1);
    // SHA512H2 adds T2 of both rounds, from a b and c: the new a, then the new b.
    const uint64x2_t new_ab = vsha512h2q_u64(t1, r.cd, r.ab);
    r.gh = r.ef;
    r.ef = new_ef;
    r.cd = r.ab;
    r.ab = new_ab;
  }
};

template <int p>
KEYLOOM_ARMV8_SHA512_TARGET KEYLOOM_FORCE_INLINE void FourPairs(TSha512Registers& r,
                                                                uint64x2_t* w) {
  TRoundPair::Run<p>(r, w);
  TRoundPair::Run<p + 1>(r, w);
  TRoundPair::Run<p + 2>(r, w);
  TRoundPair::Run<p + 3>(r, w);
}

}  // namespace

KEYLOOM_ARMV8_SHA512_TARGET void Sha512BlocksArmv8(std::uint64_t* state, const std::uint8_t* blocks,
                                                   std::size_t count) {
  TSha512Registers r = {vld1q_u64(state), vld1q_u64(state + 2), vld1q_u64(state + 4),
                        vld1q_u64(state + 6)};
  uint64x2_t w[8];
  for (; count != 0; --count, blocks += 128) {
    const TSha512Registers before = r;
    // The block as big-endian 64-bit words.
    for (int i = 0; i < 8; ++i) {
      w[i] = vreinterpretq_u64_u8(vrev64q_u8(vld1q_u8(blocks + 16 * i)));
    }
    FourPairs<0>(r, w);
    FourPairs<4>(r, w);
    FourPairs<8>(r, w);
    FourPairs<12>(r, w);
    FourPairs<16>(r, w);
    FourPairs<20>(r, w);
    FourPairs<24>(r, w);
    FourPairs<28>(r, w);
    FourPairs<32>(r, w);
    FourPairs<36>(r, w);
    r.ab = vaddq_u64(r.ab, before.ab);
    r.cd = vaddq_u64(r.cd, before.cd);
    r.ef = vaddq_u64(r.ef, before.ef);
    r.gh = vaddq_u64(r.gh, before.gh);
  }
  vst1q_u64(state, r.ab);
  vst1q_u64(state + 2, r.cd);
  vst1q_u64(state + 4, r.ef);
  vst1q_u64(state + 6, r.gh);
  WipeMemory(w, sizeof w);
}

}  // namespace keyloom::digest_detail

#endif
