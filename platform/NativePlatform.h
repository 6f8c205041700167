// The platform of the machine the program runs on, and what only the platform can know about
// an error: the chain of calls that led to it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Platform.h"

namespace keyloom {

// The platform of the running process, made on the first call in static storage: making it
// takes no memory at all, so that even a failure to get the first byte can be reported. It
// reads the process's identifier, locale and own path once, in Start().
Platform& ProcessPlatformOf(int argc, char** argv);
// A platform of its own over the same process, for tests that need several.
std::unique_ptr<Platform> CreateNativePlatform(int argc, char** argv);

// Return addresses of the current call chain, innermost first, without this function's own.
std::vector<std::uintptr_t> CaptureCallChain();
// The same into `frames`, at most `capacity` of them, taking no memory; returns the count.
std::size_t CaptureCallChain(std::uintptr_t* frames, std::size_t capacity);

}  // namespace keyloom
