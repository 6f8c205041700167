#include <windows.h>

#include <gtest/gtest.h>

#include "platform/NativePlatform.h"
#include "platform/windows/WindowsVersionInfo.h"
#include "tests/endtoend/ProgramPlatform.h"
#include "tests/support/TestPaths.h"

namespace keyloom::testing {
namespace {

// The month names of the user's settings, as the child reads them.
MonthNames UserMonthNames() {
  MonthNames names = EnglishMonthNames();
  const LCID locale = ::GetUserDefaultLCID();
  for (int i = 0; i < 12; ++i) {
    char text[128];
    // The count includes the closing null, so n > 1 means a non-empty name and n - 1 drops the
    // null; on failure the English name stays.
    const int n = ::GetLocaleInfoA(locale, LOCALE_SABBREVMONTHNAME1 + i, text, sizeof text);
    if (n > 1) names[static_cast<std::size_t>(i)] = ByteString(std::string(text, n - 1));
  }
  return names;
}

// Paths past MAX_PATH reach the file functions in their long form.
std::wstring LongForm(const std::string& path) {
  return L"\\\\?\\" + std::wstring(path.begin(), path.end());
}

}  // namespace

void ActAsTheProgramsPlatform(FakePlatform& platform) {
  platform.UseCodePage(static_cast<CodePage>(::GetACP()));
  platform.own_path = KeyloomBinaryPath();
  platform.use_real_files = true;
  platform.months = UserMonthNames();
  platform.version_reader = [] { return MakeWindowsVersionInfo(ByteString()); };
  // The strength figures of -j stop at the number of process ids this system gives.
  platform.process_id_count = CreateNativePlatform(0, nullptr)->ProcessIdCount();
}

std::string MonthShown(int index) {
  return UserMonthNames()[static_cast<std::size_t>(index)].Bytes();
}

ProgramCopyAtLength::ProgramCopyAtLength(std::size_t length) {
  char temp[MAX_PATH];
  if (::GetTempPathA(MAX_PATH, temp) == 0) {
    ADD_FAILURE() << "no temporary folder";
    return;
  }
  std::string folder =
      std::string(temp) + "keyloom_long_" + std::to_string(::GetCurrentProcessId());
  // Folders of 40 are added while a separator, ".exe" and at least 100 name characters still fit;
  // base 30 and length 300 end at a folder of 194 and a 101-character name.
  while (folder.size() + 1 + 4 + 100 < length) {
    if (!::CreateDirectoryW(LongForm(folder).c_str(), nullptr) &&
        ::GetLastError() != ERROR_ALREADY_EXISTS) {
      ADD_FAILURE() << "cannot make " << folder;
      return;
    }
    folders_.push_back(folder);
    folder += "\\" + std::string(40, 'd');
  }
  // The loop appended one segment it did not create, so the last folder made is taken back.
  folder = folders_.back();
  const std::string copy =
      folder + "\\" + std::string(length - folder.size() - 1 - 4, 'k') + ".exe";
  if (!::CopyFileW(LongForm(KeyloomBinaryPath()).c_str(), LongForm(copy).c_str(), FALSE)) {
    ADD_FAILURE() << "cannot copy the program to " << copy;
    return;
  }
  path_ = copy;
}

ProgramCopyAtLength::~ProgramCopyAtLength() {
  if (!path_.empty()) ::DeleteFileW(LongForm(path_).c_str());
  // Innermost first, since a folder must be empty to be removed.
  for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) {
    ::RemoveDirectoryW(LongForm(*it).c_str());
  }
}

}  // namespace keyloom::testing
