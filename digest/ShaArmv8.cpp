// SHA-1 and SHA-256 on the ARMv8.0 Cryptographic Extension (the SHA1C, SHA1P, SHA1M, SHA1H,
// SHA1SU0, SHA1SU1, SHA256H, SHA256H2, SHA256SU0 and SHA256SU1 entries of the Arm
// Architecture Reference Manual for A-profile): each round instruction does four rounds, each
// schedule instruction half a step of the message schedule for four words at once. Written out
// group of four rounds by group, as the x86 SHA extensions' path is.
#include "digest/AcceleratedBlocks.h"

#if defined(KEYLOOM_ARM64_PATHS)

#include <arm_neon.h>

#include "digest/Sha2Rounds.h"
#include "digest/WordOps.h"

#define KEYLOOM_ARMV8_SHA_TARGET __attribute__((target("arch=armv8-a+crypto")))

namespace keyloom::digest_detail {

namespace {

// The four 16-byte pieces of a block, as big-endian 32-bit words: W[t] in lane t mod 4 of
// piece t / 4.
KEYLOOM_ARMV8_SHA_TARGET KEYLOOM_FORCE_INLINE void LoadBlock(const std::uint8_t* block,
                                                             uint32x4_t* w) {
  for (int i = 0; i < 4; ++i) w[i] = vreinterpretq_u32_u8(vrev32q_u8(vld1q_u8(block + 16 * i)));
}

// ---- SHA-1 ----

// The constants of FIPS 180-4, section 4.2.1, one for each twenty steps.
constexpr std::uint32_t kSha1K[4] = {0x5A827999U, 0x6ED9EBA1U, 0x8F1BBCDCU, 0xCA62C1D6U};

// The working variables a b c d sit in one register, a in lane 0, and e apart. w holds the
// schedule groups g - 4 to g - 1 at index g mod 4.
struct TSha1Group {
  template <int g>
  KEYLOOM_ARMV8_SHA_TARGET KEYLOOM_FORCE_INLINE static void Run(uint32x4_t& abcd, std::uint32_t& e,
                                                                uint32x4_t* w);
};

template <int g>
KEYLOOM_ARMV8_SHA_TARGET KEYLOOM_FORCE_INLINE void TSha1Group::Run(uint32x4_t& abcd,
                                                                   std::uint32_t& e,
                                                                   uint32x4_t* w) {
  if constexpr (g >= 4) {
    // FIPS 180-4, section 6.1.2, step 1, for W[4g..4g+3]: SHA1SU0 gives
    // W[t-16] ^ W[t-14] ^ W[t-8], SHA1SU1 adds W[t-3] and rotates by 1.
    w[g % 4] =
        vsha1su1q_u32(vsha1su0q_u32(w[g % 4], w[(g + 1) % 4], w[(g + 2) % 4]), w[(g + 3) % 4]);
  }
  const uint32x4_t wk = vaddq_u32(w[g % 4], vdupq_n_u32(kSha1K[g / 5]));
  // The e of the next group is ROTL^30 of this group's a (SHA1H).
  const std::uint32_t next_e = vsha1h_u32(vgetq_lane_u32(abcd, 0));
  // Steps 4g to 4g + 3 with the function of step 4g (section 4.1.1).
  if constexpr (g < 5) {
    abcd = vsha1cq_u32(abcd, e, wk);
  } else if constexpr (g < 10 || g >= 15) {
    abcd = vsha1pq_u32(abcd, e, wk);
  } else {
    abcd = vsha1mq_u32(abcd, e, wk);
  }
  e = next_e;
}

// ---- SHA-256 ----

// SHA256H and SHA256H2 keep the working variables as a b c d and e f g h, a and e in lane 0.
// w holds the schedule groups g - 4 to g - 1 at index g mod 4.
struct TSha256Group {
  template <int g>
  KEYLOOM_ARMV8_SHA_TARGET KEYLOOM_FORCE_INLINE static void Run(uint32x4_t& abcd, uint32x4_t& efgh,
                                                                uint32x4_t* w);
};

template <int g>
KEYLOOM_ARMV8_SHA_TARGET KEYLOOM_FORCE_INLINE void TSha256Group::Run(uint32x4_t& abcd,
                                                                     uint32x4_t& efgh,
                                                                     uint32x4_t* w) {
  if constexpr (g >= 4) {
    // FIPS 180-4, section 6.2.2, step 1, for W[4g..4g+3]: SHA256SU0 gives
    // W[t-16] + sigma0(W[t-15]), SHA256SU1 adds W[t-7] and sigma1(W[t-2]).
    w[g % 4] =
        vsha256su1q_u32(vsha256su0q_u32(w[g % 4], w[(g + 1) % 4]), w[(g + 2) % 4], w[(g + 3) % 4]);
  }
  const uint32x4_t wk = vaddq_u32(w[g % 4], vld1q_u32(&TSha256Words::kK[4 * g]));
  // Four rounds: SHA256H gives the new a b c d, SHA256H2 the new e f g h from the old a b c d.
  const uint32x4_t abcd_before = abcd;
  abcd = vsha256hq_u32(abcd, efgh, wk);
  efgh = vsha256h2q_u32(efgh, abcd_before, wk);
}

// Groups g to g + 3 of either algorithm: sixteen rounds and their schedule.
template <typename Group, int g, typename State, typename Other>
KEYLOOM_ARMV8_SHA_TARGET KEYLOOM_FORCE_INLINE void FourGroups(State& x, Other& y, uint32x4_t* w) {
  Group::template Run<g>(x, y, w);
  Group::template Run<g + 1>(x, y, w);
  Group::template Run<g + 2>(x, y, w);
  Group::template Run<g + 3>(x, y, w);
}

}  // namespace

KEYLOOM_ARMV8_SHA_TARGET void Sha1BlocksArmv8(std::uint32_t* state, const std::uint8_t* blocks,
                                              std::size_t count) {
  uint32x4_t abcd = vld1q_u32(state);
  std::uint32_t e = state[4];
  uint32x4_t w[4];
  for (; count != 0; --count, blocks += 64) {
    const uint32x4_t abcd_before = abcd;
    const std::uint32_t e_before = e;
    LoadBlock(blocks, w);
    FourGroups<TSha1Group, 0>(abcd, e, w);
    FourGroups<TSha1Group, 4>(abcd, e, w);
    FourGroups<TSha1Group, 8>(abcd, e, w);
    FourGroups<TSha1Group, 12>(abcd, e, w);
    FourGroups<TSha1Group, 16>(abcd, e, w);
    abcd = vaddq_u32(abcd, abcd_before);
    e += e_before;
  }
  vst1q_u32(state, abcd);
  state[4] = e;
  WipeMemory(w, sizeof w);
}

KEYLOOM_ARMV8_SHA_TARGET void Sha256BlocksArmv8(std::uint32_t* state, const std::uint8_t* blocks,
                                                std::size_t count) {
  uint32x4_t abcd = vld1q_u32(state);
  uint32x4_t efgh = vld1q_u32(state + 4);
  uint32x4_t w[4];
  for (; count != 0; --count, blocks += 64) {
    const uint32x4_t abcd_before = abcd;
    const uint32x4_t efgh_before = efgh;
    LoadBlock(blocks, w);
    FourGroups<TSha256Group, 0>(abcd, efgh, w);
    FourGroups<TSha256Group, 4>(abcd, efgh, w);
    FourGroups<TSha256Group, 8>(abcd, efgh, w);
    FourGroups<TSha256Group, 12>(abcd, efgh, w);
    abcd = vaddq_u32(abcd, abcd_before);
    efgh = vaddq_u32(efgh, efgh_before);
  }
  vst1q_u32(state, abcd);
  vst1q_u32(state + 4, efgh);
  WipeMemory(w, sizeof w);
}

}  // namespace keyloom::digest_detail

#endif
