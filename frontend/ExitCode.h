// The codes a run ends with, one for each way it can end.
#pragma once

#include "platform/UnhandledReport.h"

namespace keyloom {

enum class ExitCode : int {
  Success = 0,
  // The run went on without its build information.
  BuildInfoUnreadable = 1,
  InvalidParameters = 2,
  // Help or build information was asked for; nothing was generated.
  HelpRequested = 99,
  UnhandledError = kUnhandledErrorExitCode,
};

}  // namespace keyloom
