// Exhausted memory in the program: the allocation that fails writes the unhandled-error
// report, with the call chain from where it failed, and ends the process at once. Unwinding
// first would need memory of its own (for the error object), which may be what is missing.
#pragma once

#include "platform/TextWriter.h"

namespace keyloom {

// From now on a failed operator new reports to `err` and exits with the unhandled-error code.
void InstallOutOfMemoryHandler(TextWriter& err);

}  // namespace keyloom
