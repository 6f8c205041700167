#include <windows.h>

#include "tests/support/TestPaths.h"

namespace keyloom::testing {

std::string TestProgramFolder() {
  char buffer[MAX_PATH * 4];
  const DWORD n = ::GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  std::string path(buffer, n);
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Full paths in the ANSI code page, with backslashes: the system gives the build folder
// whatever drive letter it likes, so nothing is named from the build machine's side.
std::string PathBesideTestProgram(const std::string& relative) {
  std::string path = TestProgramFolder() + "\\" + relative;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  char buffer[MAX_PATH * 4];
  const DWORD n = ::GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
  if (n == 0 || n >= sizeof buffer) return path;
  return std::string(buffer, n);
}

std::string FixturePath(const std::string& name) {
  return PathBesideTestProgram("fixtures/" + name);
}

}  // namespace keyloom::testing
