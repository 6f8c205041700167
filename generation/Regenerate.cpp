#include "generation/Regenerate.h"

#include <iterator>

#include "platform/CpuFeatures.h"

namespace keyloom::generation_detail {
namespace {

// Written as plain loops over whole arrays so that the compiler runs each on as many words at
// once as the instruction set it compiles for allows.
[[gnu::always_inline]] inline void Twist(std::uint32_t* mt) {
  // The reference twist of all 624 words (n = 624, m = 397, matrix 0x9908B0DF), in the
  // reference's three runs so that no index needs wrapping.
  constexpr int kM = 397;
  constexpr std::uint32_t kUpper = 0x80000000u;
  constexpr std::uint32_t kLower = 0x7FFFFFFFu;
  auto twist = [](std::uint32_t far, std::uint32_t current, std::uint32_t next) {
    const std::uint32_t y = (current & kUpper) | (next & kLower);
    return far ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908B0DFu);
  };
  int k = 0;
  for (; k < kStateWords - kM; ++k) mt[k] = twist(mt[k + kM], mt[k], mt[k + 1]);
  for (; k < kStateWords - 1; ++k) mt[k] = twist(mt[k + kM - kStateWords], mt[k], mt[k + 1]);
  mt[kStateWords - 1] = twist(mt[kM - 1], mt[kStateWords - 1], mt[0]);
}

[[gnu::always_inline]] inline void TwistAndTemper(std::uint32_t* mt, std::uint32_t* words) {
  Twist(mt);
  // The reference tempering: shifts 11, 7, 15, 18 with masks 0x9D2C5680 and 0xEFC60000.
  for (int i = 0; i < kStateWords; ++i) {
    std::uint32_t y = mt[i];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    words[i] = y;
  }
}

void RegeneratePortable(std::uint32_t* state, std::uint32_t* words) {
  TwistAndTemper(state, words);
}

void TwistPortable(std::uint32_t* state) {
  Twist(state);
}

#if defined(KEYLOOM_REGENERATE_AVX2)
__attribute__((target("avx2"))) void RegenerateAvx2(std::uint32_t* state, std::uint32_t* words) {
  TwistAndTemper(state, words);
}
__attribute__((target("avx2"))) void TwistAvx2(std::uint32_t* state) {
  Twist(state);
}
#endif

// Index for index the paths of kRegeneratePaths.
constexpr TRegenerate kRegenerations[] = {
    &RegeneratePortable,
#if defined(KEYLOOM_REGENERATE_AVX2)
    &RegenerateAvx2,
#endif
};
static_assert(std::size(kRegenerations) == std::size(kRegeneratePaths));

constexpr TTwist kTwists[] = {
    &TwistPortable,
#if defined(KEYLOOM_REGENERATE_AVX2)
    &TwistAvx2,
#endif
};
static_assert(std::size(kTwists) == std::size(kRegeneratePaths));

}  // namespace

bool RunsAvx2() {
  return CpuFeatures().Avx2;
}

TRegenerate RegenerationOnPath(std::size_t path) {
  return kRegenerations[path];
}

TTwist TwistOnPath(std::size_t path) {
  return kTwists[path];
}

}  // namespace keyloom::generation_detail
