// Keccak-f[1600] on the ARMv8.2 SHA-3 instructions (the EOR3, RAX1, XAR and BCAX entries of the
// Arm Architecture Reference Manual for A-profile): the portable round, each lane in the lower
// half of a vector register, with theta's D in one RAX1, theta and rho together in one XAR, the
// column parities in EOR3 and chi in BCAX.
#include "digest/AcceleratedBlocks.h"

#if defined(KEYLOOM_ARM64_PATHS)

#include <arm_neon.h>

#include <bit>
#include <cstdint>

#include "digest/WordOps.h"

// The round template and the steps below all inline into one function, so they are compiled
// for the SHA-3 instructions together; what KeccakRounds.h includes comes first, outside.
#pragma GCC push_options
#pragma GCC target("arch=armv8.2-a+sha3")
#include "digest/KeccakRounds.h"

namespace keyloom::digest_detail {

template <>
struct TKeccakSteps<uint64x2_t> {
  static KEYLOOM_FORCE_INLINE uint64x2_t Rax1(uint64x2_t c_left, uint64x2_t c_right) {
    return vrax1q_u64(c_left, c_right);
  }
  // XAR rotates right: ROTL^n is ROTR^(64 - n).
  template <int n>
  static KEYLOOM_FORCE_INLINE uint64x2_t XorRotl(uint64x2_t lane, uint64x2_t d) {
    return vxarq_u64(lane, d, (64 - n) % 64);
  }
};

void KeccakF1600Armv8(std::uint64_t* s) {
  const auto v = [](std::uint64_t lane) { return vdupq_n_u64(lane); };
  TKeccakLanesOf<uint64x2_t> a = {
      v(s[0]),  v(s[1]),  v(s[2]),  v(s[3]),  v(s[4]),  v(s[5]),  v(s[6]),  v(s[7]),  v(s[8]),
      v(s[9]),  v(s[10]), v(s[11]), v(s[12]), v(s[13]), v(s[14]), v(s[15]), v(s[16]), v(s[17]),
      v(s[18]), v(s[19]), v(s[20]), v(s[21]), v(s[22]), v(s[23]), v(s[24])};
  TKeccakLanesOf<uint64x2_t> e;
  for (int k = 0; k < 12; ++k) {
    KeccakRound<false>(a, e, kRoundConstants[2 * k]);
    KeccakRound<false>(e, a, kRoundConstants[2 * k + 1]);
  }
  const auto lane = [](uint64x2_t x) { return vgetq_lane_u64(x, 0); };
  // clang-format off
  s[0] = lane(a.l00); s[1] = lane(a.l01); s[2] = lane(a.l02); s[3] = lane(a.l03);
  s[4] = lane(a.l04); s[5] = lane(a.l05); s[6] = lane(a.l06); s[7] = lane(a.l07);
  s[8] = lane(a.l08); s[9] = lane(a.l09); s[10] = lane(a.l10); s[11] = lane(a.l11);
  s[12] = lane(a.l12); s[13] = lane(a.l13); s[14] = lane(a.l14); s[15] = lane(a.l15);
  s[16] = lane(a.l16); s[17] = lane(a.l17); s[18] = lane(a.l18); s[19] = lane(a.l19);
  s[20] = lane(a.l20); s[21] = lane(a.l21); s[22] = lane(a.l22); s[23] = lane(a.l23);
  s[24] = lane(a.l24);
  // clang-format on
}

}  // namespace keyloom::digest_detail

#pragma GCC pop_options

#endif
