// The regeneration of the MT19937 state, twist and tempering of all 624 words at once, on
// the same kind of path list as the digest engines' block functions: the portable loops,
// which run everywhere, and the same loops compiled for wider instruction sets, each with the
// test whether this processor runs it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "digest/BlockPaths.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KEYLOOM_REGENERATE_AVX2 1
#endif

namespace keyloom::generation_detail {

inline constexpr int kStateWords = 624;

// Twists the 624 words of `state` in place and writes their tempered values to `words`.
using TRegenerate = void (*)(std::uint32_t* state, std::uint32_t* words);
// Twists the 624 words of `state` in place only: for words that are skipped, never read.
using TTwist = void (*)(std::uint32_t* state);

bool RunsAvx2();

// From the portable path to the fastest.
#if defined(KEYLOOM_REGENERATE_AVX2)
inline constexpr THashPath kRegeneratePaths[] = {{"portable", &digest_detail::RunsAnywhere},
                                                 {"AVX2", &RunsAvx2}};
#else
inline constexpr THashPath kRegeneratePaths[] = {{"portable", &digest_detail::RunsAnywhere}};
#endif

// The regeneration of the path kRegeneratePaths[path].
TRegenerate RegenerationOnPath(std::size_t path);
TTwist TwistOnPath(std::size_t path);

}  // namespace keyloom::generation_detail
