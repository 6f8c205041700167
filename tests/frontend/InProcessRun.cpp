// A whole run on the fake platform, for the test scripts: `keyloom_in_process <pid> <file>`
// runs the front end with that process id and the arguments listed in the file (their bytes
// as UTF-8, one a line), then hands on what the run wrote to each stream and its exit code.
// Two such runs with the same id draw the same passwords, so a script can set a run's JSON
// beside its text report.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "frontend/EntryPoint.h"
#include "tests/support/FakePlatform.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: keyloom_in_process <pid> <arguments-file>\n", stderr);
    return 64;
  }
#if defined(_WIN32)
  // The bytes as the run wrote them, without a CR added before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  std::vector<std::string> arguments;
  std::ifstream file(argv[2], std::ios::binary);
  for (std::string line; std::getline(file, line);) arguments.push_back(line);
  keyloom::testing::FakePlatform platform(arguments,
                                          static_cast<std::uint32_t>(std::stoul(argv[1])));
  const int code = static_cast<int>(keyloom::RunGuarded(platform));
  std::fwrite(platform.Out().data(), 1, platform.Out().size(), stdout);
  std::fwrite(platform.Err().data(), 1, platform.Err().size(), stderr);
  return code;
}
