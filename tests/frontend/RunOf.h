// A whole run of the entry point in this process, on the fake platform: its exit code and what
// it wrote to each stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/EntryPoint.h"
#include "tests/support/FakePlatform.h"

namespace keyloom::testing {

struct RunOutcome {
  int exit_code;
  std::string out;
  std::string err;
};

inline RunOutcome RunOf(FakePlatform& platform) {
  const int code = static_cast<int>(RunKeyloom(platform));
  return {code, platform.Out(), platform.Err()};
}

inline RunOutcome RunOf(const std::vector<std::string>& args, std::uint32_t pid = 4242) {
  FakePlatform platform(args, pid);
  return RunOf(platform);
}

}  // namespace keyloom::testing
