// A word source that reads the operating system's generator directly, for tests that look at
// many passwords drawn the way -R draws them.
#pragma once

#include <cstdint>
#include <span>

#include "generation/WordSource.h"
#include "platform/SystemRandom.h"

namespace keyloom::testing {

class SystemWords final : public WordSource {
 public:
  void FillWords(std::span<std::uint32_t> words) override {
    ReadSystemRandom(std::as_writable_bytes(words));
  }
};

}  // namespace keyloom::testing
