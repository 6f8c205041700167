// SHA-1 and SHA-256 on the SHA extensions (Intel SHA Extensions, and the SHA1RNDS4,
// SHA1NEXTE, SHA1MSG1, SHA1MSG2, SHA256RNDS2, SHA256MSG1 and SHA256MSG2 entries of the Intel
// SDM, volume 2): each instruction does four rounds (two for SHA256RNDS2) or one step of the
// message schedule for four words at once. Written out group of four rounds by group.
#include "digest/AcceleratedBlocks.h"

#if defined(KEYLOOM_X86_PATHS)

#include <immintrin.h>

#include "digest/Sha2Rounds.h"
#include "digest/WordOps.h"

#define KEYLOOM_SHA_TARGET __attribute__((target("sha,ssse3,sse4.1")))

namespace keyloom::digest_detail {

namespace {

KEYLOOM_SHA_TARGET KEYLOOM_FORCE_INLINE __m128i Load(const std::uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The four 16-byte pieces of a block, each with its bytes in the order `order` gives.
KEYLOOM_SHA_TARGET KEYLOOM_FORCE_INLINE void LoadBlock(const std::uint8_t* block, __m128i order,
                                                       __m128i* w) {
  w[0] = _mm_shuffle_epi8(Load(block), order);
  w[1] = _mm_shuffle_epi8(Load(block + 16), order);
  w[2] = _mm_shuffle_epi8(Load(block + 32), order);
  w[3] = _mm_shuffle_epi8(Load(block + 48), order);
}

// ---- SHA-1 ----

// The working variables sit in one register with a in the top lane, as SHA1RNDS4 wants them,
// so the sixteen message bytes are reversed as a whole: W[t] lands in lane 3 - t mod 4.
// w holds the schedule groups g - 4 to g - 1 at index g mod 4. prev is a b c d as they were
// four rounds ago, from which SHA1NEXTE makes this group's e: ROTL^30(a then) + W[t].
struct TSha1Group {
  template <int g>
  KEYLOOM_SHA_TARGET KEYLOOM_FORCE_INLINE static void Run(__m128i& abcd, __m128i& prev, __m128i* w);
};

template <int g>
KEYLOOM_SHA_TARGET KEYLOOM_FORCE_INLINE void TSha1Group::Run(__m128i& abcd, __m128i& prev,
                                                             __m128i* w) {
  if constexpr (g >= 4) {
    // FIPS 180-4, section 6.1.2, step 1, for W[4g..4g+3]: SHA1MSG1 gives
    // W[t-16] ^ W[t-14], the XOR adds W[t-8], and SHA1MSG2 adds W[t-3] and rotates by 1.
    w[g % 4] = _mm_sha1msg2_epu32(
        _mm_xor_si128(_mm_sha1msg1_epu32(w[g % 4], w[(g + 1) % 4]), w[(g + 2) % 4]),
        w[(g + 3) % 4]);
  }
  const __m128i e = _mm_sha1nexte_epu32(prev, w[g % 4]);
  prev = abcd;
  // Steps 4g to 4g + 3 with the function and constant of step 4g (section 4.1.1, 4.2.1).
  abcd = _mm_sha1rnds4_epu32(abcd, e, g / 5);
}

// ---- SHA-256 ----

// SHA256RNDS2 keeps the working variables as a b e f and c d g h, each with its first letter
// in the top lane. w holds the schedule groups g - 4 to g - 1 at index g mod 4, W[t] in lane
// t mod 4.
struct TSha256Group {
  template <int g>
  KEYLOOM_SHA_TARGET KEYLOOM_FORCE_INLINE static void Run(__m128i& abef, __m128i& cdgh, __m128i* w);
};

template <int g>
KEYLOOM_SHA_TARGET KEYLOOM_FORCE_INLINE void TSha256Group::Run(__m128i& abef, __m128i& cdgh,
                                                               __m128i* w) {
  if constexpr (g >= 4) {
    // FIPS 180-4, section 6.2.2, step 1, for W[4g..4g+3]: SHA256MSG1 gives
    // W[t-16] + sigma0(W[t-15]), the addition brings W[t-7], and SHA256MSG2 adds
    // sigma1(W[t-2]).
    w[g % 4] =
        _mm_sha256msg2_epu32(_mm_add_epi32(_mm_sha256msg1_epu32(w[g % 4], w[(g + 1) % 4]),
                                           _mm_alignr_epi8(w[(g + 3) % 4], w[(g + 2) % 4], 4)),
                             w[(g + 3) % 4]);
  }
  const __m128i wk = _mm_add_epi32(
      w[g % 4], _mm_loadu_si128(reinterpret_cast<const __m128i*>(&TSha256Words::kK[4 * g])));
  // Two rounds each; the a b e f before a pair is the c d g h after it.
  cdgh = _mm_sha256rnds2_epu32(cdgh, abef, wk);
  abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(wk, 0x0E));
}

// Groups g to g + 3 of either algorithm: twelve or sixteen rounds and their schedule.
template <typename Group, int g>
KEYLOOM_SHA_TARGET KEYLOOM_FORCE_INLINE void FourGroups(__m128i& x, __m128i& y, __m128i* w) {
  Group::template Run<g>(x, y, w);
  Group::template Run<g + 1>(x, y, w);
  Group::template Run<g + 2>(x, y, w);
  Group::template Run<g + 3>(x, y, w);
}

}  // namespace

KEYLOOM_SHA_TARGET void Sha1BlocksShaNi(std::uint32_t* state, const std::uint8_t* blocks,
                                        std::size_t count) {
  const __m128i reverse = _mm_set_epi64x(0x0001020304050607LL, 0x08090A0B0C0D0E0FLL);
  __m128i abcd = _mm_shuffle_epi32(Load(reinterpret_cast<const std::uint8_t*>(state)), 0x1B);
  __m128i e = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);
  __m128i w[4];
  for (; count != 0; --count, blocks += 64) {
    const __m128i abcd_before = abcd;
    const __m128i e_before = e;
    LoadBlock(blocks, reverse, w);
    // Steps 0 to 3 take e itself; the later groups make theirs from the a of four steps back.
    __m128i prev = abcd;
    abcd = _mm_sha1rnds4_epu32(abcd, _mm_add_epi32(e, w[0]), 0);
    TSha1Group::Run<1>(abcd, prev, w);
    TSha1Group::Run<2>(abcd, prev, w);
    TSha1Group::Run<3>(abcd, prev, w);
    FourGroups<TSha1Group, 4>(abcd, prev, w);
    FourGroups<TSha1Group, 8>(abcd, prev, w);
    FourGroups<TSha1Group, 12>(abcd, prev, w);
    FourGroups<TSha1Group, 16>(abcd, prev, w);
    // The new e is ROTL^30 of the a of step 76; adding the old e is the feed-forward of e.
    e = _mm_sha1nexte_epu32(prev, e_before);
    abcd = _mm_add_epi32(abcd, abcd_before);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(abcd, 0x1B));
  state[4] = static_cast<std::uint32_t>(_mm_extract_epi32(e, 3));
  WipeMemory(w, sizeof w);
}

KEYLOOM_SHA_TARGET void Sha256BlocksShaNi(std::uint32_t* state, const std::uint8_t* blocks,
                                          std::size_t count) {
  const __m128i swap_words = _mm_set_epi64x(0x0C0D0E0F08090A0BLL, 0x0405060700010203LL);
  // a b c d and e f g h, lane 0 first, into f e b a and h g d c.
  const __m128i badc = _mm_shuffle_epi32(Load(reinterpret_cast<const std::uint8_t*>(state)), 0xB1);
  const __m128i hgfe =
      _mm_shuffle_epi32(Load(reinterpret_cast<const std::uint8_t*>(state + 4)), 0x1B);
  __m128i abef = _mm_alignr_epi8(badc, hgfe, 8);
  __m128i cdgh = _mm_blend_epi16(hgfe, badc, 0xF0);
  __m128i w[4];
  for (; count != 0; --count, blocks += 64) {
    const __m128i abef_before = abef;
    const __m128i cdgh_before = cdgh;
    LoadBlock(blocks, swap_words, w);
    FourGroups<TSha256Group, 0>(abef, cdgh, w);
    FourGroups<TSha256Group, 4>(abef, cdgh, w);
    FourGroups<TSha256Group, 8>(abef, cdgh, w);
    FourGroups<TSha256Group, 12>(abef, cdgh, w);
    abef = _mm_add_epi32(abef, abef_before);
    cdgh = _mm_add_epi32(cdgh, cdgh_before);
  }
  // Back into a b c d and e f g h.
  const __m128i abef_up = _mm_shuffle_epi32(abef, 0x1B);
  const __m128i ghcd = _mm_shuffle_epi32(cdgh, 0xB1);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(abef_up, ghcd, 0xF0));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(ghcd, abef_up, 8));
  WipeMemory(w, sizeof w);
}

}  // namespace keyloom::digest_detail

#endif
