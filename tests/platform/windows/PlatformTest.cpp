// The Win32 platform in this process: what it reads at start-up, its file test, and a write
// that the system refuses.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/NativePlatform.h"
#include "tests/support/TestPaths.h"

namespace keyloom {
namespace {

// A started platform over an argument list that lives as long as it does, since the
// platform reads the arguments where they are.
class StartedPlatform {
 public:
  explicit StartedPlatform(std::vector<std::string> args) : args_(std::move(args)) {
    argv_.push_back(program_.data());
    for (std::string& arg : args_) argv_.push_back(arg.data());
    platform_ = CreateNativePlatform(static_cast<int>(argv_.size()), argv_.data());
    platform_->Start();
  }
  Platform* operator->() const { return platform_.get(); }
  Platform& operator*() const { return *platform_; }

 private:
  std::string program_ = "keyloom";
  std::vector<std::string> args_;
  std::vector<char*> argv_;
  std::unique_ptr<Platform> platform_;
};

StartedPlatform MakePlatform(std::vector<std::string> args) {
  return StartedPlatform(std::move(args));
}

TEST(WindowsPlatform, ReadsArgumentsAndProcessId) {
  std::vector<std::string> args = {"20", "-u", "\xE9\xFC", ""};
  const auto platform = MakePlatform(args);
  EXPECT_EQ(platform->ProcessId(), ::GetCurrentProcessId());
  ASSERT_EQ(platform->ArgumentCount(), 4);
  EXPECT_EQ(platform->Argument(1).Bytes(), "20");
  EXPECT_EQ(platform->Argument(3).Bytes(), "\xE9\xFC");
  EXPECT_EQ(platform->Argument(3).Tag(), kAnsiCodePage);
  EXPECT_EQ(platform->Argument(4).Bytes(), "");
  EXPECT_EQ(platform->Argument(0).Bytes(), "");
  EXPECT_EQ(platform->Argument(5).Bytes(), "");
}

TEST(WindowsPlatform, CodePagesAreTheSystemsAndLinesEndInCrLf) {
  const auto platform = MakePlatform({});
  EXPECT_EQ(platform->CodePages().AnsiCodePage(), ::GetACP());
  EXPECT_EQ(platform->CodePages().OemCodePage(), ::GetOEMCP());
  const ScopedCodePages in_force(platform->CodePages());
  EXPECT_EQ(ResolveCodePage(kAnsiCodePage), ::GetACP());
  const UINT console = ::GetConsoleOutputCP();
  EXPECT_EQ(platform->ConsoleOutputCodePage(), console != 0 ? console : ::GetACP());
  EXPECT_EQ(platform->StandardOutput().LineEnd(), "\r\n");
  EXPECT_EQ(platform->StandardError().LineEnd(), "\r\n");
}

TEST(WindowsPlatform, OwnPathIsTheFullPathOfThisProgram) {
  const auto platform = MakePlatform({});
  const std::string path = platform->OwnExecutablePath().Bytes();
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(path.substr(1, 2), ":\\") << path;
  EXPECT_LE(path.size(), 255u);
  EXPECT_EQ(path.substr(0, path.find_last_of('\\')), testing::TestProgramFolder());
  EXPECT_EQ(path.substr(path.size() - 4), ".exe");
  EXPECT_TRUE(platform->FileExists(platform->OwnExecutablePath()));
}

TEST(WindowsPlatform, FileExistsForFilesOnly) {
  const auto platform = MakePlatform({});
  struct Case {
    std::string path;
    bool exists;
  };
  const Case cases[] = {
      {testing::FixturePath("not-a-program.txt"), true},
      {testing::FixturePath("no-version.exe"), true},
      {testing::FixturePath("missing.exe"), false},
      {testing::TestProgramFolder(), false},  // a directory
      {testing::FixturePath(""), false},      // a directory, with its backslash
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform->FileExists(ByteString(c.path, kAnsiCodePage)), c.exists) << c.path;
  }
}

TEST(WindowsPlatform, MonthNamesAreTwelveNonEmptyTexts) {
  const auto platform = MakePlatform({});
  for (const ByteString& name : platform->MonthAbbreviations()) EXPECT_FALSE(name.Empty());
  if (PRIMARYLANGID(LANGIDFROMLCID(::GetUserDefaultLCID())) == LANG_ENGLISH) {
    EXPECT_EQ(platform->MonthAbbreviations(), EnglishMonthNames());
  }
}

// Standard output replaced by a pipe whose reading end is closed: the write must fail
// with EInOutError, and the error carries a call chain.
TEST(WindowsPlatform, ARefusedWriteRaisesEInOutError) {
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  ASSERT_TRUE(::CreatePipe(&read_end, &write_end, nullptr, 0));
  ::CloseHandle(read_end);
  const HANDLE saved = ::GetStdHandle(STD_OUTPUT_HANDLE);
  ::SetStdHandle(STD_OUTPUT_HANDLE, write_end);
  const auto platform = MakePlatform({});
  bool raised = false;
  try {
    platform->StandardOutput().Line("lost");
  } catch (const EInOutError& error) {
    raised = true;
    EXPECT_FALSE(error.Message().empty());
    EXPECT_FALSE(error.CallChain().empty());
  }
  ::SetStdHandle(STD_OUTPUT_HANDLE, saved);
  ::CloseHandle(write_end);
  EXPECT_TRUE(raised);

  // No standard error at all: a lost diagnostic, which does not end the run.
  const HANDLE saved_err = ::GetStdHandle(STD_ERROR_HANDLE);
  ::SetStdHandle(STD_ERROR_HANDLE, nullptr);
  EXPECT_NO_THROW(platform->StandardError().Line("lost"));
  ::SetStdHandle(STD_ERROR_HANDLE, saved_err);
}

TEST(WindowsPlatform, CallChainHoldsTheCallers) {
  const std::vector<std::uintptr_t> chain = CaptureCallChain();
  ASSERT_FALSE(chain.empty());
  EXPECT_LE(chain.size(), 62u);
  for (std::uintptr_t address : chain) EXPECT_NE(address, 0u);
}

// Two calls deep, so that the chain can be checked against return addresses the compiler
// itself reports: the first entry lies in the innermost caller and the second is where that
// caller returns to.
struct CapturedChain {
  std::vector<std::uintptr_t> chain;
  std::uintptr_t returns_to = 0;
};

[[gnu::noinline]] CapturedChain CaptureTwoDeep() {
  CapturedChain captured;
  captured.chain = CaptureCallChain();
  captured.returns_to = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  return captured;
}

[[gnu::noinline]] CapturedChain CaptureThroughCaller() {
  CapturedChain captured = CaptureTwoDeep();
  // Work after the call keeps it from becoming a jump that would leave no frame of its own.
  captured.chain.shrink_to_fit();
  return captured;
}

HMODULE ModuleOf(std::uintptr_t address) {
  HMODULE module = nullptr;
  ::GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(address), &module);
  return module;
}

TEST(WindowsPlatform, CallChainStartsAtTheCallerAndFollowsItsCallers) {
  const CapturedChain captured = CaptureThroughCaller();
  ASSERT_GE(captured.chain.size(), 3u);
  const HMODULE self = ::GetModuleHandleW(nullptr);
  EXPECT_EQ(ModuleOf(captured.chain[0]), self);
  EXPECT_EQ(captured.chain[1], captured.returns_to);
  // The rest reaches through the test framework and the start-up code into the system.
  EXPECT_EQ(ModuleOf(captured.chain[2]), self);
  EXPECT_NE(ModuleOf(captured.chain.back()), nullptr);
}

}  // namespace
}  // namespace keyloom
