#include "generation/RandomSource.h"

#include "generation/Regenerate.h"

namespace keyloom {

void RandomSource::BuildState(std::uint32_t seed) {
  // init_genrand of the reference implementation.
  state_[0] = seed;
  for (int i = 1; i < kWords; ++i) {
    const std::uint32_t prev = state_[i - 1];
    state_[i] = 1812433253u * (prev ^ (prev >> 30)) + static_cast<std::uint32_t>(i);
  }
}

void RandomSource::Regenerate() {
  using namespace generation_detail;
  static_assert(kWords == kStateWords);
  static const TRegenerate regenerate =
      RegenerationOnPath(digest_detail::FastestPath(kRegeneratePaths));
  regenerate(state_.data(), words_.data());
}

void RandomSource::Refill() {
  if (random_seed_ != seen_seed_ || position_ > kWords) {
    BuildState(random_seed_);
    random_seed_ = ~random_seed_;
    seen_seed_ = random_seed_;
  }
  Regenerate();
  position_ = 0;
}

RandomSource& TheRandomSource() {
  static RandomSource source;
  return source;
}

}  // namespace keyloom
