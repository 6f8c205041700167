// One invocation of the program: settings from the arguments, then help, banner or the
// generated passwords with their report; the exit code of the path taken.
#pragma once

#include "frontend/ExitCode.h"
#include "platform/Platform.h"

namespace keyloom {

// Runs once and returns how the run ended; every code but UnhandledError. Errors nothing
// handles (a failed write, exhausted memory) propagate.
ExitCode RunKeyloom(Platform& platform);

// Starts the platform and runs once, with an error that nothing handled (in starting too)
// reported on standard error and ExitCode::UnhandledError.
ExitCode RunGuarded(Platform& platform);

}  // namespace keyloom
