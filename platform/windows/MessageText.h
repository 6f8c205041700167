// The text Windows holds for a status or error code, as FormatMessage gives it, for the
// messages of errors the platform layer raises.
#pragma once

#include <windows.h>

#include <string>

namespace keyloom {

// The message for `code` from the system's table, or from `module`'s when it is not null,
// without its closing line end, blanks and full stop; empty when there is none.
std::string MessageText(DWORD code, HMODULE module = nullptr);

}  // namespace keyloom
