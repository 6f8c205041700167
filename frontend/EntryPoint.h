// One invocation of the program: settings from the arguments, then help, banner or the
// generated passwords with their report; the exit code of the path taken.
#pragma once

#include "platform/Platform.h"
#include "platform/UnhandledReport.h"

namespace keyloom {

// Runs once and returns the exit code (0, 1, 2 or 99). Errors nothing handles (a failed
// write, exhausted memory) propagate.
int RunKeyloom(Platform& platform);

// Starts the platform and runs once, with an error that nothing handled (in starting too)
// reported on standard error and exit code 217.
int RunGuarded(Platform& platform);

}  // namespace keyloom
