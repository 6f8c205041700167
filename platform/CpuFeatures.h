// The processor's optional instruction sets that the digest engine can use, each counted only
// where the operating system also saves the registers it needs.
#pragma once

namespace keyloom {

struct TCpuFeatures {
  bool Ssse3 = false;
  bool Sse41 = false;
  bool Sha = false;  // the SHA extensions: SHA-1 and SHA-256 rounds and message schedule
  bool Bmi1 = false;
  bool Bmi2 = false;
  bool Avx2 = false;
  bool Avx512F = false;
  bool Avx512VL = false;
  // 64-bit ARM (ARMv8): the Cryptographic Extension's SHA-1 and SHA-256 instructions, and
  // the ARMv8.2 SHA-512 and SHA-3 instructions.
  bool ArmSha1 = false;
  bool ArmSha2 = false;
  bool ArmSha512 = false;
  bool ArmSha3 = false;
};

// Read on first use and kept; costs nothing until a digest engine asks.
const TCpuFeatures& CpuFeatures();

// The platform's own reading of the features, behind CpuFeatures().
TCpuFeatures ReadCpuFeatures();

}  // namespace keyloom
