// Constants fixed when the program is built; the one unit that defines them is generated
// from BuildConstants.cpp.in, with the time of the sources (SOURCE_DATE_EPOCH, by default the
// last commit's), in UTC.
#pragma once

#include "bytestring/ByteString.h"

namespace keyloom {

// The build date as "yyyy/mm/dd".
extern const char kBuildDate[];
// The build date and time as "yyyy/mm/dd hh:mm:ss", on a 24-hour clock.
extern const char kBuildDateTime[];

// " using " + the compiler's name + " " + its three-number version, e.g. " using GCC 12.2.0".
ByteString ToolchainText();

// The processor tag that follows the version on the banner's lines: the build's architecture
// as Windows names it, with a leading blank (" x86", " x64").
extern const char kProcessorTag[];

}  // namespace keyloom
