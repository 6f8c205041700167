// The SHA-2 engines of FIPS 180-4: SHA-256 on a 32-bit base with 64-byte blocks, SHA-384
// and SHA-512 on a 64-bit base with 128-byte blocks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "digest/BlockPaths.h"
#include "digest/Hash.h"

namespace keyloom {

class TSHA2_256Base : public TBlockHash, public ICryptoDigest, public IBlockTransform {
 public:
  static constexpr std::int32_t kBlockLength = 64;

 protected:
  // `path` indexes digest_detail::kShaExtensionPaths; without it the fastest this processor runs.
  explicit TSHA2_256Base(std::int32_t digest_length);
  TSHA2_256Base(std::int32_t digest_length, std::size_t path);
  void AppendPadding() override;
  void CompressBlock(const std::uint8_t* bytes, std::int32_t count, std::size_t start) override;

  THashUInt32Array State;

 private:
  digest_detail::TBlocks32 blocks_;
};

class TSHA2_256 final : public TSHA2_256Base {
 public:
  static constexpr std::int32_t kDigestLength = 32;

  TSHA2_256() : TSHA2_256Base(kDigestLength) {}
  explicit TSHA2_256(std::size_t path) : TSHA2_256Base(kDigestLength, path) {}
  ByteString AlgorithmName() const override { return "TSHA2_256"; }
  void Reset() override;
  IDigestPtr Clone() const override;

 protected:
  THashBytes ReadOutDigest() override;
};

class TSHA2_512Base : public TBlockHash, public ICryptoDigest, public IBlockTransform {
 public:
  static constexpr std::int32_t kBlockLength = 128;

 protected:
  // `path` indexes digest_detail::kSha512Paths; without it the fastest this processor runs.
  explicit TSHA2_512Base(std::int32_t digest_length);
  TSHA2_512Base(std::int32_t digest_length, std::size_t path);
  void AppendPadding() override;
  void CompressBlock(const std::uint8_t* bytes, std::int32_t count, std::size_t start) override;
  // The first `words` state words, big-endian.
  THashBytes ReadOutWords(std::size_t words) const;

  THashUInt64Array State;

 private:
  digest_detail::TBlocks64 blocks_;
};

class TSHA2_384 final : public TSHA2_512Base {
 public:
  static constexpr std::int32_t kDigestLength = 48;

  TSHA2_384() : TSHA2_512Base(kDigestLength) {}
  explicit TSHA2_384(std::size_t path) : TSHA2_512Base(kDigestLength, path) {}
  ByteString AlgorithmName() const override { return "TSHA2_384"; }
  void Reset() override;
  IDigestPtr Clone() const override;

 protected:
  THashBytes ReadOutDigest() override { return ReadOutWords(6); }
};

class TSHA2_512 final : public TSHA2_512Base {
 public:
  static constexpr std::int32_t kDigestLength = 64;

  TSHA2_512() : TSHA2_512Base(kDigestLength) {}
  explicit TSHA2_512(std::size_t path) : TSHA2_512Base(kDigestLength, path) {}
  ByteString AlgorithmName() const override { return "TSHA2_512"; }
  void Reset() override;
  IDigestPtr Clone() const override;

 protected:
  THashBytes ReadOutDigest() override { return ReadOutWords(8); }
};

}  // namespace keyloom
