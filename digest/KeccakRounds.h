// Keccak-f[1600] of FIPS 202, written once: the round and the permutation that runs it twice
// per pass, for the portable path and for those compiled for other instructions.
#pragma once

#include <bit>
#include <cstdint>

#include "digest/WordOps.h"

namespace keyloom::digest_detail {

// The round constants of the iota step, FIPS 202, section 3.2.5.
inline constexpr std::uint64_t kRoundConstants[24] = {
    0x0000000000000001ULL, 0x0000000000008082ULL, 0x800000000000808AULL, 0x8000000080008000ULL,
    0x000000000000808BULL, 0x0000000080000001ULL, 0x8000000080008081ULL, 0x8000000000008009ULL,
    0x000000000000008AULL, 0x0000000000000088ULL, 0x0000000080008009ULL, 0x000000008000000AULL,
    0x000000008000808BULL, 0x800000000000008BULL, 0x8000000000008089ULL, 0x8000000000008003ULL,
    0x8000000000008002ULL, 0x8000000000000080ULL, 0x000000000000800AULL, 0x800000008000000AULL,
    0x8000000080008081ULL, 0x8000000000008080ULL, 0x0000000080000001ULL, 0x8000000080008008ULL};

// The 25 lanes of the Keccak state, lane (x, y) of FIPS 202 named by its index x + 5 * y, each
// a 64-bit word or, on a path for vector instructions, the register that holds one.
template <typename Lane>
struct TKeccakLanesOf {
  Lane l00, l01, l02, l03, l04, l05, l06, l07, l08, l09, l10, l11, l12, l13, l14, l15, l16, l17,
      l18, l19, l20, l21, l22, l23, l24;
};
using TKeccakLanes = TKeccakLanesOf<std::uint64_t>;

// The two steps of a round that some processors do in one instruction each, for a lane type:
// theta's D[x] = C[x-1] ^ ROTL^1(C[x+1]) (Rax1), and theta's D added to a lane with rho's
// rotation after it (XorRotl). A path for other instructions specializes this for its own.
template <typename Lane>
struct TKeccakSteps;

template <>
struct TKeccakSteps<std::uint64_t> {
  static KEYLOOM_FORCE_INLINE std::uint64_t Rax1(std::uint64_t c_left, std::uint64_t c_right) {
    return c_left ^ std::rotl(c_right, 1);
  }
  template <int n>
  static KEYLOOM_FORCE_INLINE std::uint64_t XorRotl(std::uint64_t lane, std::uint64_t d) {
    return std::rotl(lane ^ d, n);
  }
};

// Chi on one plane, FIPS 202, section 3.2.4: b[x] ^ (~b[x+1] & b[x+2]), one and-not each.
template <typename Lane>
KEYLOOM_FORCE_INLINE void ChiPlane(Lane b0, Lane b1, Lane b2, Lane b3, Lane b4, Lane& e0, Lane& e1,
                                   Lane& e2, Lane& e3, Lane& e4) {
  e0 = b0 ^ (~b1 & b2);
  e1 = b1 ^ (~b2 & b3);
  e2 = b2 ^ (~b3 & b4);
  e3 = b3 ^ (~b4 & b0);
  e4 = b4 ^ (~b0 & b1);
}

// One round of Keccak-f[1600], FIPS 202, sections 3.2 and 3.3: theta, rho, pi, chi and iota
// (with round constant rc) from lanes a into lanes e. Where the processor has no and-not
// instruction (x86-64 without BMI), `complemented` holds lanes 1, 2, 8, 12, 17 and 20
// complemented on both sides (the lane complementing of the Keccak team's implementation
// overview): theta, rho and pi carry the complements through, and chi can then be written
// with one NOT per plane instead of five. Each column parity of theta is taken as two pairs
// and a fifth lane rather than as one chain: with GCC the permutation's speed then hardly
// depends on where the linker puts it (0.96 to 1.01 of OpenSSL's generic code on x86-64 over
// four 16-byte offsets, against 0.90 to 1.00 for the chain).
template <bool complemented, typename Lane = std::uint64_t>
KEYLOOM_FORCE_INLINE void KeccakRound(const TKeccakLanesOf<Lane>& a, TKeccakLanesOf<Lane>& e,
                                      std::uint64_t rc) {
  using S = TKeccakSteps<Lane>;
  // clang-format off
  const Lane c0 = (a.l00 ^ a.l05) ^ (a.l10 ^ a.l15) ^ a.l20;
  const Lane c1 = (a.l01 ^ a.l06) ^ (a.l11 ^ a.l16) ^ a.l21;
  const Lane c2 = (a.l02 ^ a.l07) ^ (a.l12 ^ a.l17) ^ a.l22;
  const Lane c3 = (a.l03 ^ a.l08) ^ (a.l13 ^ a.l18) ^ a.l23;
  const Lane c4 = (a.l04 ^ a.l09) ^ (a.l14 ^ a.l19) ^ a.l24;
  const Lane d0 = S::Rax1(c4, c1);
  const Lane d1 = S::Rax1(c0, c2);
  const Lane d2 = S::Rax1(c1, c3);
  const Lane d3 = S::Rax1(c2, c4);
  const Lane d4 = S::Rax1(c3, c0);
  Lane b0 = a.l00 ^ d0;
  Lane b1 = S::template XorRotl<44>(a.l06, d1);
  Lane b2 = S::template XorRotl<43>(a.l12, d2);
  Lane b3 = S::template XorRotl<21>(a.l18, d3);
  Lane b4 = S::template XorRotl<14>(a.l24, d4);
  if constexpr (complemented) {
    e.l00 = b0 ^ (b1 | b2);
    e.l01 = b1 ^ (~b2 | b3);
    e.l02 = b2 ^ (b3 & b4);
    e.l03 = b3 ^ (b4 | b0);
    e.l04 = b4 ^ (b0 & b1);
  } else {
    ChiPlane(b0, b1, b2, b3, b4, e.l00, e.l01, e.l02, e.l03, e.l04);
  }
  b0 = S::template XorRotl<28>(a.l03, d3);
  b1 = S::template XorRotl<20>(a.l09, d4);
  b2 = S::template XorRotl<3>(a.l10, d0);
  b3 = S::template XorRotl<45>(a.l16, d1);
  b4 = S::template XorRotl<61>(a.l22, d2);
  if constexpr (complemented) {
    e.l05 = b0 ^ (b1 | b2);
    e.l06 = b1 ^ (b2 & b3);
    e.l07 = b2 ^ (b3 | ~b4);
    e.l08 = b3 ^ (b4 | b0);
    e.l09 = b4 ^ (b0 & b1);
  } else {
    ChiPlane(b0, b1, b2, b3, b4, e.l05, e.l06, e.l07, e.l08, e.l09);
  }
  b0 = S::template XorRotl<1>(a.l01, d1);
  b1 = S::template XorRotl<6>(a.l07, d2);
  b2 = S::template XorRotl<25>(a.l13, d3);
  b3 = S::template XorRotl<8>(a.l19, d4);
  b4 = S::template XorRotl<18>(a.l20, d0);
  if constexpr (complemented) {
    e.l10 = b0 ^ (b1 | b2);
    e.l11 = b1 ^ (b2 & b3);
    e.l12 = b2 ^ (~b3 & b4);
    e.l13 = ~b3 ^ (b4 | b0);
    e.l14 = b4 ^ (b0 & b1);
  } else {
    ChiPlane(b0, b1, b2, b3, b4, e.l10, e.l11, e.l12, e.l13, e.l14);
  }
  b0 = S::template XorRotl<27>(a.l04, d4);
  b1 = S::template XorRotl<36>(a.l05, d0);
  b2 = S::template XorRotl<10>(a.l11, d1);
  b3 = S::template XorRotl<15>(a.l17, d2);
  b4 = S::template XorRotl<56>(a.l23, d3);
  if constexpr (complemented) {
    e.l15 = b0 ^ (b1 & b2);
    e.l16 = b1 ^ (b2 | b3);
    e.l17 = b2 ^ (~b3 | b4);
    e.l18 = ~b3 ^ (b4 & b0);
    e.l19 = b4 ^ (b0 | b1);
  } else {
    ChiPlane(b0, b1, b2, b3, b4, e.l15, e.l16, e.l17, e.l18, e.l19);
  }
  b0 = S::template XorRotl<62>(a.l02, d2);
  b1 = S::template XorRotl<55>(a.l08, d3);
  b2 = S::template XorRotl<39>(a.l14, d4);
  b3 = S::template XorRotl<41>(a.l15, d0);
  b4 = S::template XorRotl<2>(a.l21, d1);
  if constexpr (complemented) {
    e.l20 = b0 ^ (~b1 & b2);
    e.l21 = ~b1 ^ (b2 | b3);
    e.l22 = b2 ^ (b3 & b4);
    e.l23 = b3 ^ (b4 | b0);
    e.l24 = b4 ^ (b0 & b1);
  } else {
    ChiPlane(b0, b1, b2, b3, b4, e.l20, e.l21, e.l22, e.l23, e.l24);
  }
  // clang-format on
  e.l00 ^= rc;
}

// Keccak-f[1600] on the 25 lanes at s, that is Keccak-p[1600, 24] of FIPS 202, sections 3.3
// and 3.4: 24 rounds, two per pass, the first mapping the lanes a into e and the second
// mapping them back.
template <bool complemented>
KEYLOOM_FORCE_INLINE void KeccakF1600(std::uint64_t* s) {
  constexpr std::uint64_t m = complemented ? ~std::uint64_t{0} : 0;
  TKeccakLanes a = {s[0],  s[1] ^ m, s[2] ^ m,  s[3],      s[4],  s[5],  s[6],  s[7],  s[8] ^ m,
                    s[9],  s[10],    s[11],     s[12] ^ m, s[13], s[14], s[15], s[16], s[17] ^ m,
                    s[18], s[19],    s[20] ^ m, s[21],     s[22], s[23], s[24]};
  TKeccakLanes e;
  for (int k = 0; k < 12; ++k) {
    KeccakRound<complemented>(a, e, kRoundConstants[2 * k]);
    KeccakRound<complemented>(e, a, kRoundConstants[2 * k + 1]);
  }
  // clang-format off
  s[0] = a.l00; s[1] = a.l01 ^ m; s[2] = a.l02 ^ m; s[3] = a.l03; s[4] = a.l04;
  s[5] = a.l05; s[6] = a.l06; s[7] = a.l07; s[8] = a.l08 ^ m; s[9] = a.l09;
  s[10] = a.l10; s[11] = a.l11; s[12] = a.l12 ^ m; s[13] = a.l13; s[14] = a.l14;
  s[15] = a.l15; s[16] = a.l16; s[17] = a.l17 ^ m; s[18] = a.l18; s[19] = a.l19;
  s[20] = a.l20 ^ m; s[21] = a.l21; s[22] = a.l22; s[23] = a.l23; s[24] = a.l24;
  // clang-format on
}

}  // namespace keyloom::digest_detail
