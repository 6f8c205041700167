/*
 * Binds the SHA-256, SHA-384 and SHA-512 engines to a block function picked at construction from a
 * path-indexed table of function pointers, with the portable template rounds at index 0 and the
 * processor-specific functions after it. CompressBlock hands whole blocks and the eight state
 * words to that pointer, AppendPadding adds the length field, and ReadOutDigest writes the state
 * out big-endian. Each Reset loads its variant's initial words before resetting the base. SHA-384
 * and SHA-512 share the 64-bit base and differ only in initial words and in how many words are
 * read out.
 */
#include "digest/Sha2.h"

#include <iterator>

#include "digest/AcceleratedBlocks.h"
#include "digest/Sha2Rounds.h"
#include "digest/WordOps.h"

namespace keyloom {

namespace {

using digest_detail::FastestPath;
using digest_detail::SigmaForm;
using digest_detail::TBlocks32;
using digest_detail::TBlocks64;
using digest_detail::TSha256Words;
using digest_detail::TSha512Words;

// The rotations of the portable rounds may overwrite their operand (x86-64's ror), so big
// sigma is nested; see SigmaForm.
void Sha256Portable(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  digest_detail::Sha2CompressBlocks<TSha256Words, SigmaForm::Nested>(state, blocks, count);
}

void Sha512Portable(std::uint64_t* state, const std::uint8_t* blocks, std::size_t count) {
  digest_detail::Sha2CompressBlocks<TSha512Words, SigmaForm::Nested>(state, blocks, count);
}

// In the order of their path lists.
constexpr TBlocks32 kSha256Blocks[] = {
    &Sha256Portable,
#if defined(KEYLOOM_X86_PATHS)
    &digest_detail::Sha256BlocksShaNi,
#elif defined(KEYLOOM_ARM64_PATHS)
    &digest_detail::Sha256BlocksArmv8,
#endif
};
// Keeps this table and the path list the same length, so the index FastestPath returns always
// selects a function here; adding a path to only one of them fails to compile.
static_assert(std::size(kSha256Blocks) == std::size(digest_detail::kShaExtensionPaths));

constexpr TBlocks64 kSha512Blocks[] = {
    &Sha512Portable,
#if defined(KEYLOOM_X86_64_PATHS)
    &digest_detail::Sha512BlocksBmi2,
    &digest_detail::Sha512BlocksAvx2,
    &digest_detail::Sha512BlocksAvx512,
#elif defined(KEYLOOM_ARM64_PATHS)
    &digest_detail::Sha512BlocksArmv8,
#endif
};
static_assert(std::size(kSha512Blocks) == std::size(digest_detail::kSha512Paths));

}  // namespace

using digest_detail::StoreBigEndian32;
using digest_detail::StoreBigEndian64;

// ---- TSHA2_256Base ----

TSHA2_256Base::TSHA2_256Base(std::int32_t digest_length)
    : TSHA2_256Base(digest_length, FastestPath(digest_detail::kShaExtensionPaths)) {}

// `path` indexes kSha256Blocks directly, so it must be below the size of kShaExtensionPaths.
TSHA2_256Base::TSHA2_256Base(std::int32_t digest_length, std::size_t path)
    : TBlockHash(digest_length, kBlockLength, -1), State(8, 0), blocks_(kSha256Blocks[path]) {}

void TSHA2_256Base::AppendPadding() {
  // An 8-byte length field for SHA-256's 64-bit message bit count; the 64-bit base passes 16 for
  // its 128-bit count.
  AppendLengthPadding(8, true);
}

void TSHA2_256Base::CompressBlock(const std::uint8_t* bytes, std::int32_t count,
                                  std::size_t start) {
  // The byte count becomes a block count, e.g. 192 bytes give 3 blocks, so `count` must be a
  // multiple of 64 or the trailing bytes go uncompressed.
  blocks_(State.data(), bytes + start, static_cast<std::size_t>(count) / 64);
}

// ---- TSHA2_256 ----

void TSHA2_256::Reset() {
  // FIPS 180-4, section 5.3.3.
  static constexpr std::uint32_t kInitial[8] = {0x6A09E667, 0xBB67AE85, 0x3C6EF372, 0xA54FF53A,
                                                0x510E527F, 0x9B05688C, 0x1F83D9AB, 0x5BE0CD19};
  // The state is loaded before the base reset, so hashing restarts from the standard initial
  // words.
  State.assign(std::begin(kInitial), std::end(kInitial));
  TBlockHash::Reset();
}

IDigestPtr TSHA2_256::Clone() const {
  // The copy carries the state, buffer and chosen block function, so the clone can continue
  // hashing independently of this object.
  return std::make_shared<TSHA2_256>(*this);
}

THashBytes TSHA2_256::ReadOutDigest() {
  THashBytes digest(32);
  // Word i lands at bytes 4i to 4i + 3, most significant byte first, e.g. State[1] fills bytes 4
  // to 7.
  for (std::size_t i = 0; i < 8; ++i) StoreBigEndian32(&digest[4 * i], State[i]);
  return digest;
}

// ---- TSHA2_512Base ----

TSHA2_512Base::TSHA2_512Base(std::int32_t digest_length)
    : TSHA2_512Base(digest_length, FastestPath(digest_detail::kSha512Paths)) {}

TSHA2_512Base::TSHA2_512Base(std::int32_t digest_length, std::size_t path)
    : TBlockHash(digest_length, kBlockLength, -1), State(8, 0), blocks_(kSha512Blocks[path]) {}

void TSHA2_512Base::AppendPadding() {
  AppendLengthPadding(16, true);
}

void TSHA2_512Base::CompressBlock(const std::uint8_t* bytes, std::int32_t count,
                                  std::size_t start) {
  // As for SHA-256, but with 128-byte blocks, e.g. 256 bytes give 2 blocks.
  blocks_(State.data(), bytes + start, static_cast<std::size_t>(count) / 128);
}

THashBytes TSHA2_512Base::ReadOutWords(std::size_t words) const {
  // Eight bytes per word: SHA-384 asks for 6 words (48 bytes) and drops the last two, SHA-512 for
  // all 8 (64 bytes).
  THashBytes digest(words * 8);
  for (std::size_t i = 0; i < words; ++i) StoreBigEndian64(&digest[8 * i], State[i]);
  return digest;
}

// ---- TSHA2_384 ----

void TSHA2_384::Reset() {
  // FIPS 180-4, section 5.3.4.
  static constexpr std::uint64_t kInitial[8] = {
      0xCBBB9D5DC1059ED8ULL, 0x629A292A367CD507ULL, 0x9159015A3070DD17ULL, 0x152FECD8F70E5939ULL,
      0x67332667FFC00B31ULL, 0x8EB44A8768581511ULL, 0xDB0C2E0D64F98FA7ULL, 0x47B5481DBEFA4FA4ULL};
  // SHA-384 has initial words of its own, so its digest is not a prefix of the SHA-512 digest of
  // the same message.
  State.assign(std::begin(kInitial), std::end(kInitial));
  TBlockHash::Reset();
}

IDigestPtr TSHA2_384::Clone() const {
  return std::make_shared<TSHA2_384>(*this);
}

// ---- TSHA2_512 ----

void TSHA2_512::Reset() {
  // FIPS 180-4, section 5.3.5.
  static constexpr std::uint64_t kInitial[8] = {
      0x6A09E667F3BCC908ULL, 0xBB67AE8584CAA73BULL, 0x3C6EF372FE94F82BULL, 0xA54FF53A5F1D36F1ULL,
      0x510E527FADE682D1ULL, 0x9B05688C2B3E6C1FULL, 0x1F83D9ABFB41BD6BULL, 0x5BE0CD19137E2179ULL};
  State.assign(std::begin(kInitial), std::end(kInitial));
  TBlockHash::Reset();
}

IDigestPtr TSHA2_512::Clone() const {
  return std::make_shared<TSHA2_512>(*this);
}

}  // namespace keyloom
