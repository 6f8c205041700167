// What --version prints: the program's version, its copyright line and its licence.
#pragma once

#include "buildinfo/BuildInfo.h"
#include "platform/Platform.h"

namespace keyloom {

// "keyloom <version>" (the banner's version), the copyright line and the licence's name.
// Reads the build information when it is not loaded yet; returns whether it could.
bool ShowVersion(Platform& platform, TFileVersionInfoRec& build_info);

}  // namespace keyloom
