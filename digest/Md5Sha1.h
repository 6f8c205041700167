// The 64-byte-block engines on 32-bit words: MD5 (RFC 1321), and SHA-1 (FIPS 180-4) on top of
// the withdrawn SHA-0 of the 1993 FIPS 180, which differs only in its message expansion.
#pragma once

#include <cstddef>
#include <cstdint>

#include "digest/BlockPaths.h"
#include "digest/Hash.h"

namespace keyloom {

// MD-style engines: little-endian words and length field.
class TMDBase : public TBlockHash, public ICryptoDigest {
 public:
  static constexpr std::int32_t kBlockLength = 64;

  void Reset() override;

 protected:
  TMDBase(std::int32_t state_words, std::int32_t digest_length);
  void AppendPadding() override;
  THashBytes ReadOutDigest() override;

  THashUInt32Array State;
};

class TMD5 final : public TMDBase, public IBlockTransform {
 public:
  static constexpr std::int32_t kDigestLength = 16;

  TMD5() : TMDBase(4, kDigestLength) {}
  ByteString AlgorithmName() const override { return "TMD5"; }
  IDigestPtr Clone() const override;

 protected:
  void CompressBlock(const std::uint8_t* bytes, std::int32_t count, std::size_t start) override;
};

class TSHA0 : public TBlockHash, public ICryptoDigest, public IBlockTransform {
 public:
  static constexpr std::int32_t kDigestLength = 20;
  static constexpr std::int32_t kBlockLength = 64;

  TSHA0();
  ByteString AlgorithmName() const override { return "TSHA0"; }
  void Reset() override;
  IDigestPtr Clone() const override;

 protected:
  // The engine on the block function `blocks`, which must compress as this class's
  // ExpandSchedule says.
  explicit TSHA0(digest_detail::TBlocks32 blocks)
      : TBlockHash(kDigestLength, kBlockLength, -1), State(5, 0), blocks_(blocks) {}
  void AppendPadding() override;
  void CompressBlock(const std::uint8_t* bytes, std::int32_t count, std::size_t start) override;
  THashBytes ReadOutDigest() override;
  // Fills w[16..79] from w[0..15].
  virtual void ExpandSchedule(std::uint32_t* w) const;

  THashUInt32Array State;

 private:
  digest_detail::TBlocks32 blocks_;
};

class TSHA1 final : public TSHA0 {
 public:
  // `path` indexes digest_detail::kShaExtensionPaths; without it the fastest this processor
  // runs.
  TSHA1();
  explicit TSHA1(std::size_t path);
  ByteString AlgorithmName() const override { return "TSHA1"; }
  IDigestPtr Clone() const override;

 protected:
  void ExpandSchedule(std::uint32_t* w) const override;
};

}  // namespace keyloom
