// Where the random source takes its words when MT19937 is not to give them: the operating
// system's generator for passwords that nobody can recompute, or fixed words in a test.
#pragma once

#include <cstdint>
#include <span>

#include "platform/Platform.h"

namespace keyloom {

class WordSource {
 public:
  virtual ~WordSource() = default;
  // Fills every word of `words`, or raises; a source never hands out fewer.
  virtual void FillWords(std::span<std::uint32_t> words) = 0;
};

// The operating system's cryptographic generator, through the platform.
class SystemWordSource final : public WordSource {
 public:
  explicit SystemWordSource(Platform& platform) : platform_(platform) {}
  void FillWords(std::span<std::uint32_t> words) override {
    platform_.ReadSystemRandom(std::as_writable_bytes(words));
  }

 private:
  Platform& platform_;
};

}  // namespace keyloom
