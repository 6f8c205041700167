// The SHA-3 engines of FIPS 202: the sponge on Keccak-f[1600] with capacity twice the
// digest size, SHA-3 domain bits and pad10*1, for 256-, 384- and 512-bit digests.
#pragma once

#include <cstddef>
#include <cstdint>

#include "digest/BlockPaths.h"
#include "digest/Hash.h"

namespace keyloom {

class TSHA3 : public TBlockHash, public ICryptoDigest, public IBlockTransform {
 public:
  ByteString AlgorithmName() const override { return "TSHA3"; }
  void Reset() override;

 protected:
  // The sponge's rate, the block: the 200-byte state less a capacity of twice the digest
  // (FIPS 202, section 6.1).
  static constexpr std::int32_t RateFor(std::int32_t digest_length) {
    return 200 - 2 * digest_length;
  }

  // `path` indexes digest_detail::kKeccakPaths; without it the fastest this processor runs.
  explicit TSHA3(std::uint8_t digest_length);
  TSHA3(std::uint8_t digest_length, std::size_t path);
  void AppendPadding() override;
  void CompressBlock(const std::uint8_t* bytes, std::int32_t count, std::size_t start) override;
  THashBytes ReadOutDigest() override;
  // The domain bits and the first bit of the padding, least significant bit first.
  virtual std::uint8_t DomainByte() const { return 0x06; }

  // Lane (x, y) of FIPS 202 is State[x + 5 * y].
  THashUInt64Array State;

 private:
  digest_detail::TPermutation permutation_;
};

class TSHA3_256 final : public TSHA3 {
 public:
  static constexpr std::int32_t kDigestLength = 32;
  static constexpr std::int32_t kBlockLength = RateFor(kDigestLength);

  TSHA3_256() : TSHA3(kDigestLength) {}
  explicit TSHA3_256(std::size_t path) : TSHA3(kDigestLength, path) {}
  ByteString AlgorithmName() const override { return "TSHA3_256"; }
  IDigestPtr Clone() const override;
};

class TSHA3_384 final : public TSHA3 {
 public:
  static constexpr std::int32_t kDigestLength = 48;
  static constexpr std::int32_t kBlockLength = RateFor(kDigestLength);

  TSHA3_384() : TSHA3(kDigestLength) {}
  explicit TSHA3_384(std::size_t path) : TSHA3(kDigestLength, path) {}
  ByteString AlgorithmName() const override { return "TSHA3_384"; }
  IDigestPtr Clone() const override;
};

class TSHA3_512 final : public TSHA3 {
 public:
  static constexpr std::int32_t kDigestLength = 64;
  static constexpr std::int32_t kBlockLength = RateFor(kDigestLength);

  TSHA3_512() : TSHA3(kDigestLength) {}
  explicit TSHA3_512(std::size_t path) : TSHA3(kDigestLength, path) {}
  ByteString AlgorithmName() const override { return "TSHA3_512"; }
  IDigestPtr Clone() const override;
};

}  // namespace keyloom
