#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "platform/NativePlatform.h"
#include "platform/posix/ElfVersionInfo.h"
#include "tests/endtoend/ProgramPlatform.h"
#include "tests/support/TestPaths.h"

namespace keyloom::testing {

void ActAsTheProgramsPlatform(FakePlatform& platform) {
  platform.own_path = KeyloomBinaryPath();
  platform.use_real_files = true;
  // The child reads its own file through /proc/self/exe; here the same file is read by name.
  platform.version_reader = [] { return MakeElfVersionInfo(ByteString()); };
  // The strength figures of -j stop at the number of process ids this system gives.
  platform.process_id_count = CreateNativePlatform(0, nullptr)->ProcessIdCount();
}

// The children run in the C or C.UTF-8 locale.
std::string MonthShown(int index) {
  return EnglishMonthNames()[static_cast<std::size_t>(index)].Bytes();
}

ProgramCopyAtLength::ProgramCopyAtLength(std::size_t length) {
  std::string folder = ::testing::TempDir() + "keyloom_long_" + std::to_string(::getpid());
  if (folder.back() == '/') folder.pop_back();
  while (folder.size() + 1 + 41 < length) {
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
      ADD_FAILURE() << "cannot make " << folder;
      return;
    }
    folders_.push_back(folder);
    folder += "/" + std::string(40, 'd');
  }
  folder = folders_.back();
  const std::string copy = folder + "/" + std::string(length - folder.size() - 1, 'k');
  std::ifstream from(KeyloomBinaryPath(), std::ios::binary);
  std::ofstream(copy, std::ios::binary) << from.rdbuf();
  if (::chmod(copy.c_str(), 0755) != 0) {
    ADD_FAILURE() << "cannot copy the program to " << copy;
    return;
  }
  path_ = copy;
}

ProgramCopyAtLength::~ProgramCopyAtLength() {
  if (!path_.empty()) ::unlink(path_.c_str());
  for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) ::rmdir(it->c_str());
}

}  // namespace keyloom::testing
