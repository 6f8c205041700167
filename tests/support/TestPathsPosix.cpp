/*
 * Finds the test program's folder through the /proc/self/exe link, and resolves paths beside it
 * with realpath.
 */
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include "tests/support/TestPaths.h"

namespace keyloom::testing {

std::string TestProgramFolder() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink adds no terminator and returns -1 on failure, so the string is built from the count;
  // an empty path has no slash and gives ".".
  const std::string path(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string PathBesideTestProgram(const std::string& relative) {
  const std::string path = TestProgramFolder() + "/" + relative;
  char resolved[PATH_MAX];
  // A path that does not resolve, such as a missing fixture, comes back unresolved.
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

std::string FixturePath(const std::string& name) {
  return PathBesideTestProgram("fixtures/" + name);
}

}  // namespace keyloom::testing
