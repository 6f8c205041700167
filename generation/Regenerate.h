// The regeneration of the MT19937 state, twist and tempering of all 624 words at once: the
// portable loops and, where the processor has AVX2, the same loops compiled for it.
#pragma once

#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KEYLOOM_REGENERATE_AVX2 1
#endif

namespace keyloom::generation_detail {

inline constexpr int kStateWords = 624;

// Twists the 624 words of `state` in place and writes their tempered values to `words`.
void RegeneratePortable(std::uint32_t* state, std::uint32_t* words);
#if defined(KEYLOOM_REGENERATE_AVX2)
// The same, eight words to an instruction; only where CpuFeatures().Avx2 holds.
void RegenerateAvx2(std::uint32_t* state, std::uint32_t* words);
#endif

}  // namespace keyloom::generation_detail
