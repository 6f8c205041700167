// The SHA-256 and SHA-512 block functions of FIPS 180-4, written once over the word type: the
// round, the schedule and the run over a block, each engine supplying its constants.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "digest/WordOps.h"

namespace keyloom::digest_detail {

// The three amounts of one sigma function, in the standard's order.
struct TSigmaAmounts {
  int First, Second, Third;
};

// The amounts of big sigma 0 and 1 and small sigma 0 and 1.
struct TSha2Sigmas {
  TSigmaAmounts BigSigma0, BigSigma1, SmallSigma0, SmallSigma1;
};

// SHA-256: 32-bit words, 64 rounds; FIPS 180-4, sections 4.1.2 and 4.2.2.
struct TSha256Words {
  using Word = std::uint32_t;
  // (4.4) to (4.7); sigma0 is ROTR^7(x ^ ROTR^11 x) ^ SHR^3 x, sigma1 ROTR^17(x ^ ROTR^2 x) ^
  // SHR^10 x.
  static constexpr TSha2Sigmas kSigmas = {{2, 13, 22}, {6, 11, 25}, {7, 18, 3}, {17, 19, 10}};
  static constexpr Word kK[64] = {
      0x428A2F98U, 0x71374491U, 0xB5C0FBCFU, 0xE9B5DBA5U, 0x3956C25BU, 0x59F111F1U, 0x923F82A4U,
      0xAB1C5ED5U, 0xD807AA98U, 0x12835B01U, 0x243185BEU, 0x550C7DC3U, 0x72BE5D74U, 0x80DEB1FEU,
      0x9BDC06A7U, 0xC19BF174U, 0xE49B69C1U, 0xEFBE4786U, 0x0FC19DC6U, 0x240CA1CCU, 0x2DE92C6FU,
      0x4A7484AAU, 0x5CB0A9DCU, 0x76F988DAU, 0x983E5152U, 0xA831C66DU, 0xB00327C8U, 0xBF597FC7U,
      0xC6E00BF3U, 0xD5A79147U, 0x06CA6351U, 0x14292967U, 0x27B70A85U, 0x2E1B2138U, 0x4D2C6DFCU,
      0x53380D13U, 0x650A7354U, 0x766A0ABBU, 0x81C2C92EU, 0x92722C85U, 0xA2BFE8A1U, 0xA81A664BU,
      0xC24B8B70U, 0xC76C51A3U, 0xD192E819U, 0xD6990624U, 0xF40E3585U, 0x106AA070U, 0x19A4C116U,
      0x1E376C08U, 0x2748774CU, 0x34B0BCB5U, 0x391C0CB3U, 0x4ED8AA4AU, 0x5B9CCA4FU, 0x682E6FF3U,
      0x748F82EEU, 0x78A5636FU, 0x84C87814U, 0x8CC70208U, 0x90BEFFFAU, 0xA4506CEBU, 0xBEF9A3F7U,
      0xC67178F2U,
  };
};

// SHA-512 (and SHA-384): 64-bit words, 80 rounds; FIPS 180-4, sections 4.1.3 and 4.2.3. Plain
// uint64_t arithmetic, exact on 32-bit machines too.
struct TSha512Words {
  using Word = std::uint64_t;
  // (4.10) to (4.13); sigma0 is ROTR^1(x ^ ROTR^7 x) ^ SHR^7 x, sigma1 ROTR^19(x ^ ROTR^42 x) ^
  // SHR^6 x.
  static constexpr TSha2Sigmas kSigmas = {{28, 34, 39}, {14, 18, 41}, {1, 8, 7}, {19, 61, 6}};
  static constexpr Word kK[80] = {
      0x428A2F98D728AE22ULL, 0x7137449123EF65CDULL, 0xB5C0FBCFEC4D3B2FULL, 0xE9B5DBA58189DBBCULL,
      0x3956C25BF348B538ULL, 0x59F111F1B605D019ULL, 0x923F82A4AF194F9BULL, 0xAB1C5ED5DA6D8118ULL,
      0xD807AA98A3030242ULL, 0x12835B0145706FBEULL, 0x243185BE4EE4B28CULL, 0x550C7DC3D5FFB4E2ULL,
      0x72BE5D74F27B896FULL, 0x80DEB1FE3B1696B1ULL, 0x9BDC06A725C71235ULL, 0xC19BF174CF692694ULL,
      0xE49B69C19EF14AD2ULL, 0xEFBE4786384F25E3ULL, 0x0FC19DC68B8CD5B5ULL, 0x240CA1CC77AC9C65ULL,
      0x2DE92C6F592B0275ULL, 0x4A7484AA6EA6E483ULL, 0x5CB0A9DCBD41FBD4ULL, 0x76F988DA831153B5ULL,
      0x983E5152EE66DFABULL, 0xA831C66D2DB43210ULL, 0xB00327C898FB213FULL, 0xBF597FC7BEEF0EE4ULL,
      0xC6E00BF33DA88FC2ULL, 0xD5A79147930AA725ULL, 0x06CA6351E003826FULL, 0x142929670A0E6E70ULL,
      0x27B70A8546D22FFCULL, 0x2E1B21385C26C926ULL, 0x4D2C6DFC5AC42AEDULL, 0x53380D139D95B3DFULL,
      0x650A73548BAF63DEULL, 0x766A0ABB3C77B2A8ULL, 0x81C2C92E47EDAEE6ULL, 0x92722C851482353BULL,
      0xA2BFE8A14CF10364ULL, 0xA81A664BBC423001ULL, 0xC24B8B70D0F89791ULL, 0xC76C51A30654BE30ULL,
      0xD192E819D6EF5218ULL, 0xD69906245565A910ULL, 0xF40E35855771202AULL, 0x106AA07032BBD1B8ULL,
      0x19A4C116B8D2D0C8ULL, 0x1E376C085141AB53ULL, 0x2748774CDF8EEB99ULL, 0x34B0BCB5E19B48A8ULL,
      0x391C0CB3C5C95A63ULL, 0x4ED8AA4AE3418ACBULL, 0x5B9CCA4F7763E373ULL, 0x682E6FF3D6B2B8A3ULL,
      0x748F82EE5DEFB2FCULL, 0x78A5636F43172F60ULL, 0x84C87814A1F0AB72ULL, 0x8CC702081A6439ECULL,
      0x90BEFFFA23631E28ULL, 0xA4506CEBDE82BDE9ULL, 0xBEF9A3F7B2C67915ULL, 0xC67178F2E372532BULL,
      0xCA273ECEEA26619CULL, 0xD186B8C721C0C207ULL, 0xEADA7DD6CDE0EB1EULL, 0xF57D4F7FEE6ED178ULL,
      0x06F067AA72176FBAULL, 0x0A637DC5A2C898A6ULL, 0x113F9804BEF90DAEULL, 0x1B710B35131C471BULL,
      0x28DB77F523047D84ULL, 0x32CAAB7B40C72493ULL, 0x3C9EBE0A15C9BEBCULL, 0x431D67C49C100D4CULL,
      0x4CC5D4BECB3E42B6ULL, 0x597F299CFC657E2AULL, 0x5FCB6FAB3AD6FAECULL, 0x6C44198C4A475817ULL,
  };
};

// How big sigma is computed. Side by side, ROTR^p x ^ ROTR^q x ^ ROTR^r x: three operations
// between e (or a) and the next round, for instruction sets whose rotation writes a register of
// its own (BMI2's rorx). Nested, ROTR^p(x ^ ROTR^(q - p)(x ^ ROTR^(r - q) x)) (rotation
// distributes over XOR): five operations on that chain, but where a rotation overwrites its
// operand (x86-64's ror) the side-by-side form needs a copy of x before each rotation, eight
// instructions against six, and the rounds are limited by the instructions, not the chain.
enum class SigmaForm { SideBySide, Nested };

template <SigmaForm form, TSigmaAmounts r, typename Word>
KEYLOOM_FORCE_INLINE Word BigSigma(Word x) {
  if constexpr (form == SigmaForm::Nested) {
    return std::rotr(x ^ std::rotr(x ^ std::rotr(x, r.Third - r.Second), r.Second - r.First),
                     r.First);
  } else {
    return std::rotr(x, r.First) ^ std::rotr(x, r.Second) ^ std::rotr(x, r.Third);
  }
}

// Small sigma with amounts (p, q, s): ROTR^p x ^ ROTR^q x ^ SHR^s x, computed as
// ROTR^p(x ^ ROTR^(q - p) x) ^ SHR^s x since rotation distributes over XOR. The schedule is
// off the rounds' critical path, so one rotation less is all that counts.
template <TSigmaAmounts r, typename Word>
KEYLOOM_FORCE_INLINE Word SmallSigma(Word x) {
  return std::rotr(x ^ std::rotr(x, r.Second - r.First), r.First) ^ (x >> r.Third);
}

// Round t of FIPS 180-4, section 6.2.2 (6.4.2 for SHA-512), step 3, with the working
// variables renamed instead of shifted: the caller passes them rotated by one each round, so
// only d and h change. kw is K[t] + W[t].
// Ch(e, f, g) = (e & f) ^ (~e & g) is g ^ (e & (f ^ g)). Maj(a, b, c) is b ^ ((a ^ b) & (b ^ c)),
// and b ^ c is the a ^ b of the round before, carried in bc. The terms go into h one by one,
// in the order they are ready, K[t] + W[t] first and big sigma 1 of e last: written as one
// sum, the compiler added big sigma 1 to the other terms before h, one addition more
// between e and the next round.
template <typename Sha2, SigmaForm form, typename Word = typename Sha2::Word>
KEYLOOM_FORCE_INLINE void Sha2Round(Word a, Word b, Word& d, Word e, Word f, Word g, Word& h,
                                    Word kw, Word& bc) {
  h += kw;
  h += g ^ (e & (f ^ g));
  h += BigSigma<form, Sha2::kSigmas.BigSigma1>(e);
  d += h;
  const Word ab = a ^ b;
  h += BigSigma<form, Sha2::kSigmas.BigSigma0>(a);
  h += b ^ (ab & bc);
  bc = ab;
}

// Rounds t to t + 7, each taking its K[t] + W[t] from `schedule`; after eight rounds the
// names are back in their places.
template <typename Sha2, SigmaForm form, int t, typename Schedule,
          typename Word = typename Sha2::Word>
KEYLOOM_FORCE_INLINE void Sha2EightRounds(Word& a, Word& b, Word& c, Word& d, Word& e, Word& f,
                                          Word& g, Word& h, Schedule& schedule, Word& bc) {
  // clang-format off
  Sha2Round<Sha2, form>(a, b, d, e, f, g, h, schedule.template KW<t + 0>(), bc);
  Sha2Round<Sha2, form>(h, a, c, d, e, f, g, schedule.template KW<t + 1>(), bc);
  Sha2Round<Sha2, form>(g, h, b, c, d, e, f, schedule.template KW<t + 2>(), bc);
  Sha2Round<Sha2, form>(f, g, a, b, c, d, e, schedule.template KW<t + 3>(), bc);
  Sha2Round<Sha2, form>(e, f, h, a, b, c, d, schedule.template KW<t + 4>(), bc);
  Sha2Round<Sha2, form>(d, e, g, h, a, b, c, schedule.template KW<t + 5>(), bc);
  Sha2Round<Sha2, form>(c, d, f, g, h, a, b, schedule.template KW<t + 6>(), bc);
  Sha2Round<Sha2, form>(b, c, e, f, g, h, a, schedule.template KW<t + 7>(), bc);
  // clang-format on
}

// All rounds of one block on the working variables, FIPS 180-4, section 6.2.2 (6.4.2),
// steps 2 to 4, the feed-forward into the state s included.
template <typename Sha2, SigmaForm form, typename Schedule, typename Word = typename Sha2::Word>
KEYLOOM_FORCE_INLINE void Sha2AllRounds(Word* s, Word& a, Word& b, Word& c, Word& d, Word& e,
                                        Word& f, Word& g, Word& h, Schedule& schedule) {
  Word bc = b ^ c;
  Sha2EightRounds<Sha2, form, 0>(a, b, c, d, e, f, g, h, schedule, bc);
  Sha2EightRounds<Sha2, form, 8>(a, b, c, d, e, f, g, h, schedule, bc);
  Sha2EightRounds<Sha2, form, 16>(a, b, c, d, e, f, g, h, schedule, bc);
  Sha2EightRounds<Sha2, form, 24>(a, b, c, d, e, f, g, h, schedule, bc);
  Sha2EightRounds<Sha2, form, 32>(a, b, c, d, e, f, g, h, schedule, bc);
  Sha2EightRounds<Sha2, form, 40>(a, b, c, d, e, f, g, h, schedule, bc);
  Sha2EightRounds<Sha2, form, 48>(a, b, c, d, e, f, g, h, schedule, bc);
  Sha2EightRounds<Sha2, form, 56>(a, b, c, d, e, f, g, h, schedule, bc);
  if constexpr (std::size(Sha2::kK) == 80) {
    Sha2EightRounds<Sha2, form, 64>(a, b, c, d, e, f, g, h, schedule, bc);
    Sha2EightRounds<Sha2, form, 72>(a, b, c, d, e, f, g, h, schedule, bc);
  }
  FeedForward(s, a, b, c, d, e, f, g, h);
}

// K[t] + W[t] for the sixteen rounds of one pass, FIPS 180-4, section 6.2.2 (6.4.2), step 1,
// with W in a ring of sixteen words: W[t] for t >= 16 replaces W[t - 16] just before the round
// that uses it. `k` points at K of the pass's first round.
template <typename Sha2, bool expand, typename Word = typename Sha2::Word>
struct TRingSchedule {
  Word* w;
  const Word* k;

  template <int t>
  KEYLOOM_FORCE_INLINE Word KW() {
    if constexpr (expand) {
      w[t] += SmallSigma<Sha2::kSigmas.SmallSigma1>(w[(t + 14) % 16]) + w[(t + 9) % 16] +
              SmallSigma<Sha2::kSigmas.SmallSigma0>(w[(t + 1) % 16]);
    }
    return k[t] + w[t];
  }
};

// Compresses `blocks` whole blocks from `block` into the eight state words s, FIPS 180-4,
// section 6.2.2 (6.4.2 for SHA-512), steps 1 to 4, and wipes the schedule afterwards. The
// rounds after the first sixteen run as a loop over passes of sixteen, so 32 rounds are
// written out instead of 64 or 80; on x86-64, SHA-512 ran 3 % faster this way than with all
// its rounds written out, SHA-256 2 % slower.
template <typename Sha2, SigmaForm form, typename Word = typename Sha2::Word>
KEYLOOM_FORCE_INLINE void Sha2CompressBlocks(Word* s, const std::uint8_t* block,
                                             std::size_t blocks) {
  Word w[16];
  Word a = s[0], b = s[1], c = s[2], d = s[3], e = s[4], f = s[5], g = s[6], h = s[7];
  for (; blocks != 0; --blocks, block += 16 * sizeof(Word)) {
    for (int i = 0; i < 16; ++i) {
      if constexpr (sizeof(Word) == 4) {
        w[i] = LoadBigEndian32(block + 4 * i);
      } else {
        w[i] = LoadBigEndian64(block + 8 * i);
      }
    }
    Word bc = b ^ c;
    TRingSchedule<Sha2, false> first{w, Sha2::kK};
    Sha2EightRounds<Sha2, form, 0>(a, b, c, d, e, f, g, h, first, bc);
    Sha2EightRounds<Sha2, form, 8>(a, b, c, d, e, f, g, h, first, bc);
    for (const Word* k = Sha2::kK + 16; k != std::end(Sha2::kK); k += 16) {
      TRingSchedule<Sha2, true> next{w, k};
      Sha2EightRounds<Sha2, form, 0>(a, b, c, d, e, f, g, h, next, bc);
      Sha2EightRounds<Sha2, form, 8>(a, b, c, d, e, f, g, h, next, bc);
    }
    FeedForward(s, a, b, c, d, e, f, g, h);
  }
  WipeMemory(w, sizeof w);
}

}  // namespace keyloom::digest_detail
