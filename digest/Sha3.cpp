/*
 * Runs the SHA-3 sponge with a Keccak-f[1600] function picked at construction from a path-indexed
 * table. CompressBlock absorbs each rate-sized block by XORing it little-endian into the leading
 * lanes and then permuting. AppendPadding closes the last partial block with the domain byte and
 * the final 0x80 bit. ReadOutDigest takes the digest from the leading lanes without another
 * permutation, since each digest is shorter than its rate.
 */
#include "digest/Sha3.h"

#include "digest/AcceleratedBlocks.h"
#include "digest/KeccakRounds.h"
#include "digest/WordOps.h"

namespace keyloom {

using digest_detail::LoadLittleEndian64;
using digest_detail::StoreLittleEndian64;

namespace {

void KeccakF1600Portable(std::uint64_t* lanes) {
  digest_detail::KeccakF1600<true>(lanes);
}

// In the order of kKeccakPaths.
constexpr digest_detail::TPermutation kPermutations[] = {
    &KeccakF1600Portable,
#if defined(KEYLOOM_X86_64_PATHS)
    &digest_detail::KeccakF1600Bmi2,
#elif defined(KEYLOOM_ARM64_PATHS)
    &digest_detail::KeccakF1600Armv8,
#endif
};
static_assert(std::size(kPermutations) == std::size(digest_detail::kKeccakPaths));

}  // namespace

TSHA3::TSHA3(std::uint8_t digest_length)
    : TSHA3(digest_length, digest_detail::FastestPath(digest_detail::kKeccakPaths)) {}

// The rate is the block length, e.g. a 32-byte digest gives 200 - 64 = 136 bytes, or 17 lanes.
TSHA3::TSHA3(std::uint8_t digest_length, std::size_t path)
    : TBlockHash(digest_length, RateFor(digest_length), -1),
      State(25, 0),
      permutation_(kPermutations[path]) {}

void TSHA3::Reset() {
  // All 25 lanes are cleared, because the sponge starts from the all-zero state.
  for (std::uint64_t& lane : State) lane = 0;
  TBlockHash::Reset();
}

void TSHA3::CompressBlock(const std::uint8_t* bytes, std::int32_t count, std::size_t start) {
  const std::uint8_t* block = bytes + start;
  const std::uint8_t* const end = block + count;
  std::uint64_t* s = State.data();
  const auto rate = static_cast<std::size_t>(BlockLength());
  const std::size_t lanes = rate / 8;
  // The loop stops only when `block` equals `end`, so `count` must be a whole multiple of the
  // rate.
  for (; block != end; block += rate) {
    for (std::size_t i = 0; i < lanes; ++i) s[i] ^= LoadLittleEndian64(block + 8 * i);
    permutation_(s);
  }
}

void TSHA3::AppendPadding() {
  const int fill = buffer_.Fill;
  const int rate = BlockLength();
  THashBytes& block = buffer_.DrainZeroPadded();
  block[static_cast<std::size_t>(fill)] = DomainByte();
  // The domain byte goes in at `fill` and 0x80 is XORed into the last byte, so the two combine
  // when fill is rate - 1: 0x06 ^ 0x80 gives 0x86.
  block[static_cast<std::size_t>(rate - 1)] ^= 0x80;
  CompressBlock(block.data(), rate, 0);
}

THashBytes TSHA3::ReadOutDigest() {
  THashBytes digest(static_cast<std::size_t>(DigestLength()));
  // Digests of 32, 48 and 64 bytes take 4, 6 and 8 whole lanes, so no partial lane is ever
  // written.
  for (std::size_t i = 0; i < digest.size() / 8; ++i) StoreLittleEndian64(&digest[8 * i], State[i]);
  return digest;
}

IDigestPtr TSHA3_256::Clone() const {
  return std::make_shared<TSHA3_256>(*this);
}
IDigestPtr TSHA3_384::Clone() const {
  return std::make_shared<TSHA3_384>(*this);
}
IDigestPtr TSHA3_512::Clone() const {
  return std::make_shared<TSHA3_512>(*this);
}

}  // namespace keyloom
