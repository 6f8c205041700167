/*
 * MD5, SHA-0 and SHA-1 compression on 64-byte blocks of 32-bit words, with the reset values,
 * padding and digest output each engine hands to its TBlockHash base. TMD5 runs its four rounds
 * inline on the State of TMDBase. TSHA0 and TSHA1 share one State, Reset, padding and output, and
 * differ only in the block function held in blocks_ and in the rotation of their message
 * expansion. SHA-1 takes its block function from kSha1Blocks by path index, by default the one
 * FastestPath names, while SHA-0 always uses the portable function. State holds the initial words
 * only after Reset; the constructors fill it with zeros.
 */
#include "digest/Md5Sha1.h"

#include <bit>

#include "digest/AcceleratedBlocks.h"
#include "digest/WordOps.h"

namespace keyloom {

using digest_detail::FeedForward;
using digest_detail::LoadBigEndian32;
using digest_detail::LoadLittleEndian32;
using digest_detail::StoreBigEndian32;
using digest_detail::StoreLittleEndian32;
using digest_detail::WipeMemory;

// ---- TMDBase ----

TMDBase::TMDBase(std::int32_t state_words, std::int32_t digest_length)
    : TBlockHash(digest_length, kBlockLength, -1),
      State(static_cast<std::size_t>(state_words), 0) {}

void TMDBase::Reset() {
  // RFC 1321, section 3.3.
  State[0] = 0x67452301;
  State[1] = 0xEFCDAB89;
  State[2] = 0x98BADCFE;
  State[3] = 0x10325476;
  // Only the first four words are written, so State must hold at least four; TMD5 passes 4, the
  // whole MD5 state.
  TBlockHash::Reset();
}

void TMDBase::AppendPadding() {
  // TSHA0::AppendPadding differs only in the second argument, which follows the little-endian
  // length field the class comment names for MD-style engines.
  AppendLengthPadding(8, false);
}

THashBytes TMDBase::ReadOutDigest() {
  // Four bytes per state word, so MD5's four words give 16 bytes, its kDigestLength; each word
  // goes out low byte first, so 0x67452301 becomes 01 23 45 67.
  THashBytes digest(State.size() * 4);
  for (std::size_t i = 0; i < State.size(); ++i) StoreLittleEndian32(&digest[4 * i], State[i]);
  return digest;
}

// ---- TMD5 ----

IDigestPtr TMD5::Clone() const {
  return std::make_shared<TMD5>(*this);
}

// The auxiliary functions of RFC 1321, section 3.4, in forms that need fewer operations:
// F selects c or d by b, G selects b or c by d (its two terms never overlap, so they add).
#define MD5_STEP(a, b, e, x, t, s) \
  a += (e) + (x) + (t);            \
  a = std::rotl(a, s) + (b)
// Each macro expands to two statements, so it can only stand in a statement list, never as the
// unbraced body of an if or loop.
#define MD5_F(a, b, c, d, x, t, s) MD5_STEP(a, b, (d ^ (b & (c ^ d))), x, t, s)
#define MD5_G(a, b, c, d, x, t, s) MD5_STEP(a, b, ((d & b) + (~d & c)), x, t, s)
#define MD5_H(a, b, c, d, x, t, s) MD5_STEP(a, b, (b ^ c ^ d), x, t, s)
#define MD5_I(a, b, c, d, x, t, s) MD5_STEP(a, b, (c ^ (b | ~d)), x, t, s)

// Compresses count bytes from bytes + start, 64 at a time; the loop stops only when block equals
// end exactly, so count must be a multiple of 64, and zero compresses nothing.
void TMD5::CompressBlock(const std::uint8_t* bytes, std::int32_t count, std::size_t start) {
  const std::uint8_t* block = bytes + start;
  const std::uint8_t* const end = block + count;
  std::uint32_t x[16];
  std::uint32_t* s = State.data();
  // Loaded once, not per block, so each later block starts from whatever FeedForward leaves in a,
  // b, c and d; the next block is right only if those equal the updated state words.
  std::uint32_t a = s[0], b = s[1], c = s[2], d = s[3];
  for (; block != end; block += 64) {
    // RFC 1321 words are little-endian: bytes 61 62 63 80 load as 0x80636261.
    for (int i = 0; i < 16; ++i) x[i] = LoadLittleEndian32(block + 4 * i);

    // clang-format off
  // Round 1.
  MD5_F(a, b, c, d, x[0], 0xD76AA478, 7);
  // Each step updates its first argument; passing the names in the order a, d, c, b renames the
  // four variables instead of moving them. Round 1 reads the words in order and rotates by 7, 12,
  // 17, 22.
  MD5_F(d, a, b, c, x[1], 0xE8C7B756, 12);
  MD5_F(c, d, a, b, x[2], 0x242070DB, 17);
  MD5_F(b, c, d, a, x[3], 0xC1BDCEEE, 22);
  MD5_F(a, b, c, d, x[4], 0xF57C0FAF, 7);
  MD5_F(d, a, b, c, x[5], 0x4787C62A, 12);
  MD5_F(c, d, a, b, x[6], 0xA8304613, 17);
  MD5_F(b, c, d, a, x[7], 0xFD469501, 22);
  MD5_F(a, b, c, d, x[8], 0x698098D8, 7);
  MD5_F(d, a, b, c, x[9], 0x8B44F7AF, 12);
  MD5_F(c, d, a, b, x[10], 0xFFFF5BB1, 17);
  MD5_F(b, c, d, a, x[11], 0x895CD7BE, 22);
  MD5_F(a, b, c, d, x[12], 0x6B901122, 7);
  MD5_F(d, a, b, c, x[13], 0xFD987193, 12);
  MD5_F(c, d, a, b, x[14], 0xA679438E, 17);
  MD5_F(b, c, d, a, x[15], 0x49B40821, 22);
  // Round 2.
  MD5_G(a, b, c, d, x[1], 0xF61E2562, 5);
  // Round 2 reads word (1 + 5i) mod 16 at step i, giving 1, 6, 11, 0, and rotates by 5, 9, 14, 20.
  MD5_G(d, a, b, c, x[6], 0xC040B340, 9);
  MD5_G(c, d, a, b, x[11], 0x265E5A51, 14);
  MD5_G(b, c, d, a, x[0], 0xE9B6C7AA, 20);
  MD5_G(a, b, c, d, x[5], 0xD62F105D, 5);
  MD5_G(d, a, b, c, x[10], 0x02441453, 9);
  MD5_G(c, d, a, b, x[15], 0xD8A1E681, 14);
  MD5_G(b, c, d, a, x[4], 0xE7D3FBC8, 20);
  MD5_G(a, b, c, d, x[9], 0x21E1CDE6, 5);
  MD5_G(d, a, b, c, x[14], 0xC33707D6, 9);
  MD5_G(c, d, a, b, x[3], 0xF4D50D87, 14);
  MD5_G(b, c, d, a, x[8], 0x455A14ED, 20);
  MD5_G(a, b, c, d, x[13], 0xA9E3E905, 5);
  MD5_G(d, a, b, c, x[2], 0xFCEFA3F8, 9);
  MD5_G(c, d, a, b, x[7], 0x676F02D9, 14);
  MD5_G(b, c, d, a, x[12], 0x8D2A4C8A, 20);
  // Round 3.
  MD5_H(a, b, c, d, x[5], 0xFFFA3942, 4);
  // Round 3 reads word (5 + 3i) mod 16, giving 5, 8, 11, 14, and rotates by 4, 11, 16, 23.
  MD5_H(d, a, b, c, x[8], 0x8771F681, 11);
  MD5_H(c, d, a, b, x[11], 0x6D9D6122, 16);
  MD5_H(b, c, d, a, x[14], 0xFDE5380C, 23);
  MD5_H(a, b, c, d, x[1], 0xA4BEEA44, 4);
  MD5_H(d, a, b, c, x[4], 0x4BDECFA9, 11);
  MD5_H(c, d, a, b, x[7], 0xF6BB4B60, 16);
  MD5_H(b, c, d, a, x[10], 0xBEBFBC70, 23);
  MD5_H(a, b, c, d, x[13], 0x289B7EC6, 4);
  MD5_H(d, a, b, c, x[0], 0xEAA127FA, 11);
  MD5_H(c, d, a, b, x[3], 0xD4EF3085, 16);
  MD5_H(b, c, d, a, x[6], 0x04881D05, 23);
  MD5_H(a, b, c, d, x[9], 0xD9D4D039, 4);
  MD5_H(d, a, b, c, x[12], 0xE6DB99E5, 11);
  MD5_H(c, d, a, b, x[15], 0x1FA27CF8, 16);
  MD5_H(b, c, d, a, x[2], 0xC4AC5665, 23);
  // Round 4.
  MD5_I(a, b, c, d, x[0], 0xF4292244, 6);
  // Round 4 reads word 7i mod 16, giving 0, 7, 14, 5, and rotates by 6, 10, 15, 21.
  MD5_I(d, a, b, c, x[7], 0x432AFF97, 10);
  MD5_I(c, d, a, b, x[14], 0xAB9423A7, 15);
  MD5_I(b, c, d, a, x[5], 0xFC93A039, 21);
  MD5_I(a, b, c, d, x[12], 0x655B59C3, 6);
  MD5_I(d, a, b, c, x[3], 0x8F0CCC92, 10);
  MD5_I(c, d, a, b, x[10], 0xFFEFF47D, 15);
  MD5_I(b, c, d, a, x[1], 0x85845DD1, 21);
  MD5_I(a, b, c, d, x[8], 0x6FA87E4F, 6);
  MD5_I(d, a, b, c, x[15], 0xFE2CE6E0, 10);
  MD5_I(c, d, a, b, x[6], 0xA3014314, 15);
  MD5_I(b, c, d, a, x[13], 0x4E0811A1, 21);
  MD5_I(a, b, c, d, x[4], 0xF7537E82, 6);
  MD5_I(d, a, b, c, x[11], 0xBD3AF235, 10);
  MD5_I(c, d, a, b, x[2], 0x2AD7D2BB, 15);
  MD5_I(b, c, d, a, x[9], 0xEB86D391, 21);
    // clang-format on

    FeedForward(s, a, b, c, d);
  }
  // Clears the copied message words once the last block is done, so they do not stay in this stack
  // frame.
  WipeMemory(x, sizeof x);
}

#undef MD5_STEP
#undef MD5_F
#undef MD5_G
#undef MD5_H
#undef MD5_I

// ---- TSHA0 ----

void TSHA0::Reset() {
  // FIPS 180-4, section 5.3.1.
  State[0] = 0x67452301;
  State[1] = 0xEFCDAB89;
  State[2] = 0x98BADCFE;
  State[3] = 0x10325476;
  // The first four words equal MD5's; SHA-0 and SHA-1 add this fifth.
  State[4] = 0xC3D2E1F0;
  TBlockHash::Reset();
}

// The implicit copy keeps blocks_, so a clone of a TSHA0 goes on using the same block function.
IDigestPtr TSHA0::Clone() const {
  return std::make_shared<TSHA0>(*this);
}

void TSHA0::AppendPadding() {
  // The true here selects the big-endian length field of FIPS 180, where TMDBase passes false.
  AppendLengthPadding(8, true);
}

THashBytes TSHA0::ReadOutDigest() {
  // Five words of four bytes each, high byte first: 0x67452301 becomes 67 45 23 01.
  THashBytes digest(20);
  for (std::size_t i = 0; i < 5; ++i) StoreBigEndian32(&digest[4 * i], State[i]);
  return digest;
}

namespace {

// FIPS 180-4, section 6.1.2, step 1: W[t] = ROTL^1(W[t-3] ^ W[t-8] ^ W[t-14] ^ W[t-16]). The
// SHA-0 of the 1993 FIPS 180 is the same without the rotation, so rotation is 1 or 0.
template <int rotation>
KEYLOOM_FORCE_INLINE void ExpandWith(std::uint32_t* w) {
  // clang-format off
  w[16] = std::rotl(w[13] ^ w[8] ^ w[2] ^ w[0], rotation);
  // w must hold 80 words. Each line is W[t] from W[t-3], W[t-8], W[t-14] and W[t-16]; for t = 17
  // those are slots 14, 9, 3 and 1.
  w[17] = std::rotl(w[14] ^ w[9] ^ w[3] ^ w[1], rotation);
  w[18] = std::rotl(w[15] ^ w[10] ^ w[4] ^ w[2], rotation);
  // From here on the inputs include words written a few lines above (w[16] for w[19]), so the
  // lines must keep this order.
  w[19] = std::rotl(w[16] ^ w[11] ^ w[5] ^ w[3], rotation);
  w[20] = std::rotl(w[17] ^ w[12] ^ w[6] ^ w[4], rotation);
  w[21] = std::rotl(w[18] ^ w[13] ^ w[7] ^ w[5], rotation);
  w[22] = std::rotl(w[19] ^ w[14] ^ w[8] ^ w[6], rotation);
  w[23] = std::rotl(w[20] ^ w[15] ^ w[9] ^ w[7], rotation);
  w[24] = std::rotl(w[21] ^ w[16] ^ w[10] ^ w[8], rotation);
  w[25] = std::rotl(w[22] ^ w[17] ^ w[11] ^ w[9], rotation);
  w[26] = std::rotl(w[23] ^ w[18] ^ w[12] ^ w[10], rotation);
  w[27] = std::rotl(w[24] ^ w[19] ^ w[13] ^ w[11], rotation);
  w[28] = std::rotl(w[25] ^ w[20] ^ w[14] ^ w[12], rotation);
  w[29] = std::rotl(w[26] ^ w[21] ^ w[15] ^ w[13], rotation);
  w[30] = std::rotl(w[27] ^ w[22] ^ w[16] ^ w[14], rotation);
  w[31] = std::rotl(w[28] ^ w[23] ^ w[17] ^ w[15], rotation);
  w[32] = std::rotl(w[29] ^ w[24] ^ w[18] ^ w[16], rotation);
  w[33] = std::rotl(w[30] ^ w[25] ^ w[19] ^ w[17], rotation);
  w[34] = std::rotl(w[31] ^ w[26] ^ w[20] ^ w[18], rotation);
  w[35] = std::rotl(w[32] ^ w[27] ^ w[21] ^ w[19], rotation);
  w[36] = std::rotl(w[33] ^ w[28] ^ w[22] ^ w[20], rotation);
  w[37] = std::rotl(w[34] ^ w[29] ^ w[23] ^ w[21], rotation);
  w[38] = std::rotl(w[35] ^ w[30] ^ w[24] ^ w[22], rotation);
  w[39] = std::rotl(w[36] ^ w[31] ^ w[25] ^ w[23], rotation);
  w[40] = std::rotl(w[37] ^ w[32] ^ w[26] ^ w[24], rotation);
  w[41] = std::rotl(w[38] ^ w[33] ^ w[27] ^ w[25], rotation);
  w[42] = std::rotl(w[39] ^ w[34] ^ w[28] ^ w[26], rotation);
  w[43] = std::rotl(w[40] ^ w[35] ^ w[29] ^ w[27], rotation);
  w[44] = std::rotl(w[41] ^ w[36] ^ w[30] ^ w[28], rotation);
  w[45] = std::rotl(w[42] ^ w[37] ^ w[31] ^ w[29], rotation);
  w[46] = std::rotl(w[43] ^ w[38] ^ w[32] ^ w[30], rotation);
  w[47] = std::rotl(w[44] ^ w[39] ^ w[33] ^ w[31], rotation);
  w[48] = std::rotl(w[45] ^ w[40] ^ w[34] ^ w[32], rotation);
  w[49] = std::rotl(w[46] ^ w[41] ^ w[35] ^ w[33], rotation);
  w[50] = std::rotl(w[47] ^ w[42] ^ w[36] ^ w[34], rotation);
  w[51] = std::rotl(w[48] ^ w[43] ^ w[37] ^ w[35], rotation);
  w[52] = std::rotl(w[49] ^ w[44] ^ w[38] ^ w[36], rotation);
  w[53] = std::rotl(w[50] ^ w[45] ^ w[39] ^ w[37], rotation);
  w[54] = std::rotl(w[51] ^ w[46] ^ w[40] ^ w[38], rotation);
  w[55] = std::rotl(w[52] ^ w[47] ^ w[41] ^ w[39], rotation);
  w[56] = std::rotl(w[53] ^ w[48] ^ w[42] ^ w[40], rotation);
  w[57] = std::rotl(w[54] ^ w[49] ^ w[43] ^ w[41], rotation);
  w[58] = std::rotl(w[55] ^ w[50] ^ w[44] ^ w[42], rotation);
  w[59] = std::rotl(w[56] ^ w[51] ^ w[45] ^ w[43], rotation);
  w[60] = std::rotl(w[57] ^ w[52] ^ w[46] ^ w[44], rotation);
  w[61] = std::rotl(w[58] ^ w[53] ^ w[47] ^ w[45], rotation);
  w[62] = std::rotl(w[59] ^ w[54] ^ w[48] ^ w[46], rotation);
  w[63] = std::rotl(w[60] ^ w[55] ^ w[49] ^ w[47], rotation);
  w[64] = std::rotl(w[61] ^ w[56] ^ w[50] ^ w[48], rotation);
  w[65] = std::rotl(w[62] ^ w[57] ^ w[51] ^ w[49], rotation);
  w[66] = std::rotl(w[63] ^ w[58] ^ w[52] ^ w[50], rotation);
  w[67] = std::rotl(w[64] ^ w[59] ^ w[53] ^ w[51], rotation);
  w[68] = std::rotl(w[65] ^ w[60] ^ w[54] ^ w[52], rotation);
  w[69] = std::rotl(w[66] ^ w[61] ^ w[55] ^ w[53], rotation);
  w[70] = std::rotl(w[67] ^ w[62] ^ w[56] ^ w[54], rotation);
  w[71] = std::rotl(w[68] ^ w[63] ^ w[57] ^ w[55], rotation);
  w[72] = std::rotl(w[69] ^ w[64] ^ w[58] ^ w[56], rotation);
  w[73] = std::rotl(w[70] ^ w[65] ^ w[59] ^ w[57], rotation);
  w[74] = std::rotl(w[71] ^ w[66] ^ w[60] ^ w[58], rotation);
  w[75] = std::rotl(w[72] ^ w[67] ^ w[61] ^ w[59], rotation);
  w[76] = std::rotl(w[73] ^ w[68] ^ w[62] ^ w[60], rotation);
  w[77] = std::rotl(w[74] ^ w[69] ^ w[63] ^ w[61], rotation);
  w[78] = std::rotl(w[75] ^ w[70] ^ w[64] ^ w[62], rotation);
  w[79] = std::rotl(w[76] ^ w[71] ^ w[65] ^ w[63], rotation);
  // clang-format on
}

}  // namespace

// Rotation 0: the expansion of SHA-0, the only place its schedule differs from SHA-1's.
void TSHA0::ExpandSchedule(std::uint32_t* w) const {
  ExpandWith<0>(w);
}

namespace {

// One step of FIPS 180-4, section 6.1.2, step 3, with the working variables renamed
// instead of shifted. Ch and Maj are written with fewer operations; the two terms of Maj
// never overlap, so they add; its parts c & d and c ^ d wait only on older words than b.
// The sum is built so that the term that depends on the step just before, rotl(a, 5),
// comes last and the chain from step to step stays short.
#define SHA1_STEP(a, b, e, f, k, w) \
  e += (w) + (k);                   \
  e += (f);                         \
  e += std::rotl(a, 5);             \
  b = std::rotl(b, 30)
// Ch takes c where b has a 1 bit and d elsewhere: b = 1, c = 0, d = 1 gives 1 ^ (1 & 1) = 0, which
// is c.
#define SHA1_F0(a, b, c, d, e, w) SHA1_STEP(a, b, e, (d ^ (b & (c ^ d))), 0x5A827999U, w)
// Parity, used for steps 20 to 39; F3 is the same function with the constant of steps 60 to 79.
#define SHA1_F1(a, b, c, d, e, w) SHA1_STEP(a, b, e, (b ^ c ^ d), 0x6ED9EBA1U, w)
// Maj: b = 1, c = 0, d = 1 gives (0 & 1) + (1 & 1) = 1, the majority of the three bits.
#define SHA1_F2(a, b, c, d, e, w) SHA1_STEP(a, b, e, ((c & d) + (b & (c ^ d))), 0x8F1BBCDCU, w)
#define SHA1_F3(a, b, c, d, e, w) SHA1_STEP(a, b, e, (b ^ c ^ d), 0xCA62C1D6U, w)
// W[t] of step 1 computed just before the step that uses it, in a ring of the last 16 words:
// the expansion then runs beside the steps instead of before them, and the 64 words it would
// store and load again stay in registers or close by.
#define SHA_W(t)                      \
  ((t) < 16 ? w[(t)&15]               \
            : (w[(t)&15] = std::rotl( \
                   w[((t)-3) & 15] ^ w[((t)-8) & 15] ^ w[((t)-14) & 15] ^ w[(t)&15], rotation)))

// FIPS 180-4, section 6.1.2, for `count` whole blocks, with the expansion's rotation of SHA-1
// (1) or of SHA-0 (0). The same expansion as ExpandWith, written into the steps.
template <int rotation>
void ShaBlocks(std::uint32_t* s, const std::uint8_t* block, std::size_t count) {
  // A ring of 16: slot t & 15 holds W[t-16] until SHA_W(t) overwrites it with W[t]. For t = 20 it
  // reads slots 1, 12, 6 and 4 and writes slot 4.
  std::uint32_t w[16];
  // Loaded once for all blocks, so as in MD5 the next block relies on FeedForward leaving these
  // five equal to the updated state words.
  std::uint32_t a = s[0], b = s[1], c = s[2], d = s[3], e = s[4];
  // Here count is a number of whole blocks, not bytes; zero leaves the state unchanged.
  for (; count != 0; --count, block += 64) {
    // SHA words are big-endian: bytes 61 62 63 80 load as 0x61626380.
    for (int i = 0; i < 16; ++i) w[i] = LoadBigEndian32(block + 4 * i);

    // clang-format off
  SHA1_F0(a, b, c, d, e, SHA_W(0));
  // Each step adds into its fifth argument and rotates its second by 30 in place; the names shift
  // one place per step and are back in order every five steps, so nothing is moved. Steps 0 to 19
  // use Ch.
  SHA1_F0(e, a, b, c, d, SHA_W(1));
  SHA1_F0(d, e, a, b, c, SHA_W(2));
  SHA1_F0(c, d, e, a, b, SHA_W(3));
  SHA1_F0(b, c, d, e, a, SHA_W(4));
  SHA1_F0(a, b, c, d, e, SHA_W(5));
  SHA1_F0(e, a, b, c, d, SHA_W(6));
  SHA1_F0(d, e, a, b, c, SHA_W(7));
  SHA1_F0(c, d, e, a, b, SHA_W(8));
  SHA1_F0(b, c, d, e, a, SHA_W(9));
  SHA1_F0(a, b, c, d, e, SHA_W(10));
  SHA1_F0(e, a, b, c, d, SHA_W(11));
  SHA1_F0(d, e, a, b, c, SHA_W(12));
  SHA1_F0(c, d, e, a, b, SHA_W(13));
  SHA1_F0(b, c, d, e, a, SHA_W(14));
  SHA1_F0(a, b, c, d, e, SHA_W(15));
  SHA1_F0(e, a, b, c, d, SHA_W(16));
  SHA1_F0(d, e, a, b, c, SHA_W(17));
  SHA1_F0(c, d, e, a, b, SHA_W(18));
  SHA1_F0(b, c, d, e, a, SHA_W(19));
  // Steps 20 to 39 use parity with the second constant.
  SHA1_F1(a, b, c, d, e, SHA_W(20));
  SHA1_F1(e, a, b, c, d, SHA_W(21));
  SHA1_F1(d, e, a, b, c, SHA_W(22));
  SHA1_F1(c, d, e, a, b, SHA_W(23));
  SHA1_F1(b, c, d, e, a, SHA_W(24));
  SHA1_F1(a, b, c, d, e, SHA_W(25));
  SHA1_F1(e, a, b, c, d, SHA_W(26));
  SHA1_F1(d, e, a, b, c, SHA_W(27));
  SHA1_F1(c, d, e, a, b, SHA_W(28));
  SHA1_F1(b, c, d, e, a, SHA_W(29));
  SHA1_F1(a, b, c, d, e, SHA_W(30));
  SHA1_F1(e, a, b, c, d, SHA_W(31));
  SHA1_F1(d, e, a, b, c, SHA_W(32));
  SHA1_F1(c, d, e, a, b, SHA_W(33));
  SHA1_F1(b, c, d, e, a, SHA_W(34));
  SHA1_F1(a, b, c, d, e, SHA_W(35));
  SHA1_F1(e, a, b, c, d, SHA_W(36));
  SHA1_F1(d, e, a, b, c, SHA_W(37));
  SHA1_F1(c, d, e, a, b, SHA_W(38));
  SHA1_F1(b, c, d, e, a, SHA_W(39));
  // Steps 40 to 59 use Maj.
  SHA1_F2(a, b, c, d, e, SHA_W(40));
  SHA1_F2(e, a, b, c, d, SHA_W(41));
  SHA1_F2(d, e, a, b, c, SHA_W(42));
  SHA1_F2(c, d, e, a, b, SHA_W(43));
  SHA1_F2(b, c, d, e, a, SHA_W(44));
  SHA1_F2(a, b, c, d, e, SHA_W(45));
  SHA1_F2(e, a, b, c, d, SHA_W(46));
  SHA1_F2(d, e, a, b, c, SHA_W(47));
  SHA1_F2(c, d, e, a, b, SHA_W(48));
  SHA1_F2(b, c, d, e, a, SHA_W(49));
  SHA1_F2(a, b, c, d, e, SHA_W(50));
  SHA1_F2(e, a, b, c, d, SHA_W(51));
  SHA1_F2(d, e, a, b, c, SHA_W(52));
  SHA1_F2(c, d, e, a, b, SHA_W(53));
  SHA1_F2(b, c, d, e, a, SHA_W(54));
  SHA1_F2(a, b, c, d, e, SHA_W(55));
  SHA1_F2(e, a, b, c, d, SHA_W(56));
  SHA1_F2(d, e, a, b, c, SHA_W(57));
  SHA1_F2(c, d, e, a, b, SHA_W(58));
  SHA1_F2(b, c, d, e, a, SHA_W(59));
  // Steps 60 to 79 use parity with the fourth constant; after step 79 the names are back in order
  // for FeedForward.
  SHA1_F3(a, b, c, d, e, SHA_W(60));
  SHA1_F3(e, a, b, c, d, SHA_W(61));
  SHA1_F3(d, e, a, b, c, SHA_W(62));
  SHA1_F3(c, d, e, a, b, SHA_W(63));
  SHA1_F3(b, c, d, e, a, SHA_W(64));
  SHA1_F3(a, b, c, d, e, SHA_W(65));
  SHA1_F3(e, a, b, c, d, SHA_W(66));
  SHA1_F3(d, e, a, b, c, SHA_W(67));
  SHA1_F3(c, d, e, a, b, SHA_W(68));
  SHA1_F3(b, c, d, e, a, SHA_W(69));
  SHA1_F3(a, b, c, d, e, SHA_W(70));
  SHA1_F3(e, a, b, c, d, SHA_W(71));
  SHA1_F3(d, e, a, b, c, SHA_W(72));
  SHA1_F3(c, d, e, a, b, SHA_W(73));
  SHA1_F3(b, c, d, e, a, SHA_W(74));
  SHA1_F3(a, b, c, d, e, SHA_W(75));
  SHA1_F3(e, a, b, c, d, SHA_W(76));
  SHA1_F3(d, e, a, b, c, SHA_W(77));
  SHA1_F3(c, d, e, a, b, SHA_W(78));
  SHA1_F3(b, c, d, e, a, SHA_W(79));
    // clang-format on

    FeedForward(s, a, b, c, d, e);
  }
  // Clears the ring of message words after the last block.
  WipeMemory(w, sizeof w);
}

#undef SHA1_STEP
#undef SHA1_F0
#undef SHA1_F1
#undef SHA1_F2
#undef SHA1_F3
#undef SHA_W

// Plain functions wrapping the template, so their addresses fit TBlocks32 and can be stored in
// blocks_ or kSha1Blocks.
void Sha0Blocks(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  ShaBlocks<0>(state, blocks, count);
}

void Sha1Blocks(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  ShaBlocks<1>(state, blocks, count);
}

}  // namespace

// SHA-0 takes only the portable block function; no other path is offered for it.
TSHA0::TSHA0() : TSHA0(&Sha0Blocks) {}

void TSHA0::CompressBlock(const std::uint8_t* bytes, std::int32_t count, std::size_t start) {
  // Integer division turns the byte count into blocks: 128 bytes give 2 blocks.
  blocks_(State.data(), bytes + start, static_cast<std::size_t>(count) / 64);
}

// ---- TSHA1 ----

namespace {

// In the order of kShaExtensionPaths.
constexpr digest_detail::TBlocks32 kSha1Blocks[] = {
    &Sha1Blocks,
#if defined(KEYLOOM_X86_PATHS)
    &digest_detail::Sha1BlocksShaNi,
#elif defined(KEYLOOM_ARM64_PATHS)
    &digest_detail::Sha1BlocksArmv8,
#endif
};
// Keeps one block function per entry of kShaExtensionPaths; on a build with neither path macro
// both have exactly one entry.
static_assert(std::size(kSha1Blocks) == std::size(digest_detail::kShaExtensionPaths));

}  // namespace

// FastestPath returns an index into kShaExtensionPaths, which indexes kSha1Blocks in the same
// order.
TSHA1::TSHA1() : TSHA1(digest_detail::FastestPath(digest_detail::kShaExtensionPaths)) {}

// path is used unchecked as an index, so it must be below the size of kSha1Blocks.
TSHA1::TSHA1(std::size_t path) : TSHA0(kSha1Blocks[path]) {}

// The copy carries blocks_, so a clone keeps the path chosen at construction.
IDigestPtr TSHA1::Clone() const {
  return std::make_shared<TSHA1>(*this);
}

// Rotation 1 is the one change from SHA-0's expansion; the block functions in kSha1Blocks must
// compress with this schedule.
void TSHA1::ExpandSchedule(std::uint32_t* w) const {
  ExpandWith<1>(w);
}

}  // namespace keyloom
