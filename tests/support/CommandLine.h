// The Windows command line that hands a list of arguments to a program unchanged.
#pragma once

#include <string>
#include <vector>

namespace keyloom::testing {

// `program` and `args`, each quoted where the C run-time's splitting would change it.
std::string QuoteCommandLine(const std::string& program, const std::vector<std::string>& args);

}  // namespace keyloom::testing
