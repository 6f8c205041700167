// The block functions an engine can run on: the portable one, which runs everywhere, and those
// written for optional instruction sets, each listed with the test whether this processor
// runs it. Each engine takes the fastest one the processor runs when it is created.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The paths for the SHA extensions exist on 32- and 64-bit x86; those for 64-bit words
// (SHA-512, Keccak) only where the general registers are 64 bits wide.
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define KEYLOOM_X86_PATHS 1
#if defined(__x86_64__)
#define KEYLOOM_X86_64_PATHS 1
#endif
#endif
// On 64-bit ARM: SHA-1 and SHA-256 with the ARMv8.0 Cryptographic Extension, SHA-512 and
// Keccak with the ARMv8.2 SHA-512 and SHA-3 instructions.
#if (defined(__GNUC__) || defined(__clang__)) && defined(__aarch64__)
#define KEYLOOM_ARM64_PATHS 1
#endif

namespace keyloom {

struct THashPath {
  std::string_view Name;
  bool (*Supported)();
};

namespace digest_detail {

// Compresses `count` whole blocks into the chaining state.
using TBlocks32 = void (*)(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);
using TBlocks64 = void (*)(std::uint64_t* state, const std::uint8_t* blocks, std::size_t count);
// Keccak-f[1600] on the 25 lanes.
using TPermutation = void (*)(std::uint64_t* lanes);

bool RunsAnywhere();
bool RunsShaExtensions();
bool RunsBmi();
bool RunsAvx2Bmi();
bool RunsAvx512Bmi();
bool RunsArmSha1Sha2();
bool RunsArmSha512();
bool RunsArmSha3();

// Each list runs from the portable path to the fastest.
inline constexpr THashPath kPortableOnly[] = {{"portable", &RunsAnywhere}};
#if defined(KEYLOOM_X86_PATHS)
inline constexpr THashPath kShaExtensionPaths[] = {{"portable", &RunsAnywhere},
                                                   {"SHA-NI", &RunsShaExtensions}};
#elif defined(KEYLOOM_ARM64_PATHS)
inline constexpr THashPath kShaExtensionPaths[] = {{"portable", &RunsAnywhere},
                                                   {"ARMv8-SHA", &RunsArmSha1Sha2}};
#else
inline constexpr std::span<const THashPath> kShaExtensionPaths = kPortableOnly;
#endif
#if defined(KEYLOOM_X86_64_PATHS)
inline constexpr THashPath kSha512Paths[] = {{"portable", &RunsAnywhere},
                                             {"BMI2", &RunsBmi},
                                             {"AVX2+BMI2", &RunsAvx2Bmi},
                                             {"AVX-512VL+BMI2", &RunsAvx512Bmi}};
inline constexpr THashPath kKeccakPaths[] = {{"portable", &RunsAnywhere}, {"BMI2", &RunsBmi}};
#elif defined(KEYLOOM_ARM64_PATHS)
inline constexpr THashPath kSha512Paths[] = {{"portable", &RunsAnywhere},
                                             {"ARMv8.2-SHA512", &RunsArmSha512}};
inline constexpr THashPath kKeccakPaths[] = {{"portable", &RunsAnywhere},
                                             {"ARMv8.2-SHA3", &RunsArmSha3}};
#else
inline constexpr std::span<const THashPath> kSha512Paths = kPortableOnly;
inline constexpr std::span<const THashPath> kKeccakPaths = kPortableOnly;
#endif

// The index of the last path of the list that this processor runs.
std::size_t FastestPath(std::span<const THashPath> paths);

}  // namespace digest_detail

}  // namespace keyloom
