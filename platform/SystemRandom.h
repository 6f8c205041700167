// The operating system's cryptographic random generator, and the error raised when it cannot
// give bytes: a source that fails must end the run, never leave it to a weaker one.
#pragma once

#include <cstddef>
#include <span>

#include "platform/Exception.h"

namespace keyloom {

class EOSError : public Exception {
 public:
  using Exception::Exception;
  const char* KindName() const noexcept override { return "EOSError"; }
};

// Fills all of `bytes` from the system's generator (getrandom on Linux, BCryptGenRandom on
// Windows); raises EOSError naming the call and the system's error when it cannot.
void ReadSystemRandom(std::span<std::byte> bytes);

}  // namespace keyloom
