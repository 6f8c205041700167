#include "generation/RandomSource.h"

#include "generation/Regenerate.h"

namespace keyloom {
namespace {

// Writes through a volatile pointer, so that the stores are kept although nothing reads the
// words again.
void Wipe(std::span<std::uint32_t> words) {
  volatile std::uint32_t* const p = words.data();
  for (std::size_t i = 0; i < words.size(); ++i) p[i] = 0;
}

}  // namespace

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

void RandomSource::TwistOnly() {
  using namespace generation_detail;
  static const TTwist twist = TwistOnPath(digest_detail::FastestPath(kRegeneratePaths));
  twist(state_.data());
}

void RandomSource::SkipWords(std::size_t count) {
  while (count > 0) {
    if (!Ready()) {
      // A block of MT19937 that is due and that the skip covers whole: its words would only
      // be thrown away, so the tempering is left out. The next draw twists and tempers anew.
      if (source_ == nullptr && position_ == kWords && random_seed_ == seen_seed_ &&
          count >= static_cast<std::size_t>(kWords)) {
        TwistOnly();
        count -= static_cast<std::size_t>(kWords);
        continue;
      }
      Refill();
    }
    const std::size_t left = static_cast<std::size_t>(kWords - position_);
    const std::size_t taken = count < left ? count : left;
    position_ += static_cast<int>(taken);
    count -= taken;
  }
}

void RandomSource::Refill() {
  if (source_ != nullptr) {
    source_->FillWords(words_);
    position_ = 0;
    return;
  }
  if (random_seed_ != seen_seed_ || position_ > kWords) {
    BuildState(random_seed_);
    random_seed_ = ~random_seed_;
    seen_seed_ = random_seed_;
  }
  Regenerate();
  position_ = 0;
}

void RandomSource::UseWordSource(WordSource* source) {
  if (source == source_) return;
  // A state that was built goes on with a regeneration; one never built is built first.
  if (source_ == nullptr) resume_position_ = position_ > kWords ? kWords + 1 : kWords;
  Wipe(words_);
  source_ = source;
  position_ = source_ != nullptr ? kWords : resume_position_;
}

RandomSource& TheRandomSource() {
  static RandomSource source;
  return source;
}

}  // namespace keyloom
