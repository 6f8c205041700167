// Where tests find the files built for them: paths relative to the running test program's
// folder, made full in the form the platform's programs take them.
#pragma once

#include <string>

namespace keyloom::testing {

// The folder of the running test program, without a trailing separator.
std::string TestProgramFolder();
// `relative` ('/' between its parts) taken from the test program's folder.
std::string PathBesideTestProgram(const std::string& relative);
// A file of the folder "fixtures" beside the test program.
std::string FixturePath(const std::string& name);

// The name of a program file: "name" on POSIX, "name.exe" on Windows.
#ifdef _WIN32
inline std::string ProgramFileName(const std::string& name) {
  return name + ".exe";
}
#else
inline std::string ProgramFileName(const std::string& name) {
  return name;
}
#endif

// The real program; the test's build names it relative to the test program.
#ifdef KEYLOOM_BINARY_FROM_TESTS
inline std::string KeyloomBinaryPath() {
  return PathBesideTestProgram(KEYLOOM_BINARY_FROM_TESTS);
}
#endif

}  // namespace keyloom::testing
