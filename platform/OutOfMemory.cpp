#include "platform/OutOfMemory.h"

#include <cstdlib>
#include <new>

#include "platform/NativePlatform.h"
#include "platform/UnhandledReport.h"

namespace keyloom {
namespace {

TextWriter* report_to = nullptr;

// Called by operator new when the system refuses memory; the chain starts inside operator new.
// Every line already finished has reached the system, so ending here loses no output.
void OnOutOfMemory() {
  std::uintptr_t chain[64];
  const std::size_t length = CaptureCallChain(chain, 64);
  WriteUnhandledReport(*report_to, "EOutOfMemory", "Out of memory", chain, length);
  std::_Exit(kUnhandledErrorExitCode);
}

}  // namespace

void InstallOutOfMemoryHandler(TextWriter& err) {
  report_to = &err;
  std::set_new_handler(OnOutOfMemory);
}

}  // namespace keyloom
