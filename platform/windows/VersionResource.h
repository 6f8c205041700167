// The string tables of a Windows version resource (a VS_VERSIONINFO block as a 32-bit
// resource holds it), read from the block's bytes. The version API finds values by path but
// cannot list them, so the tables and their entries are enumerated here.
#pragma once

#include <string_view>
#include <vector>

#include "platform/VersionTables.h"

namespace keyloom {

// The string tables of every StringFileInfo block of `block`, in the order they stand. A
// value ends at its first NUL or at the end of its entry. Throws EVersionInfoError when the
// block is not a VS_VERSIONINFO block or a length in it runs past its end.
std::vector<VersionStringTable> ReadVersionStringTables(std::string_view block);

}  // namespace keyloom
