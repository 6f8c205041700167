// The block functions written for optional instruction sets. Each gives the results of its
// portable counterpart and may only be called where its path's Supported() holds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "digest/BlockPaths.h"

namespace keyloom::digest_detail {

#if defined(KEYLOOM_X86_PATHS)
// The SHA extensions with SSSE3 and SSE4.1.
void Sha1BlocksShaNi(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);
void Sha256BlocksShaNi(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);
#endif

#if defined(KEYLOOM_X86_64_PATHS)
// The portable block functions compiled for BMI1 and BMI2 (the "BMI2" paths): rorx rotates
// into a free register without touching the flags, andn needs no NOT.
void Sha512BlocksBmi2(std::uint64_t* state, const std::uint8_t* blocks, std::size_t count);
void KeccakF1600Bmi2(std::uint64_t* lanes);
// The rounds as with BMI2, the message schedule of two blocks at a time with AVX2, or with
// AVX-512VL's rotations and three-input logic on the same 256-bit registers.
void Sha512BlocksAvx2(std::uint64_t* state, const std::uint8_t* blocks, std::size_t count);
void Sha512BlocksAvx512(std::uint64_t* state, const std::uint8_t* blocks, std::size_t count);
#endif

#if defined(KEYLOOM_ARM64_PATHS)
// The ARMv8.0 Cryptographic Extension (SHA1C, SHA256H and their kin).
void Sha1BlocksArmv8(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);
void Sha256BlocksArmv8(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);
// The ARMv8.2 SHA-512 instructions (SHA512H, SHA512H2, SHA512SU0, SHA512SU1).
void Sha512BlocksArmv8(std::uint64_t* state, const std::uint8_t* blocks, std::size_t count);
// The ARMv8.2 SHA-3 instructions (EOR3, RAX1, XAR, BCAX).
void KeccakF1600Armv8(std::uint64_t* lanes);
#endif

}  // namespace keyloom::digest_detail
