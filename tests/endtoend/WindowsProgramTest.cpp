// What only Windows does to the real program: the code page of a console of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/endtoend/ProgramPlatform.h"
#include "tests/support/TestPaths.h"

namespace keyloom {
namespace {

using testing::ExpectedHeader;
using testing::KeyloomBinaryPath;
using testing::Outcome;
using testing::RunPlain;

// With a console of its own the program writes in the console's output page, which a new
// console takes from the OEM page; without one, in the ANSI page.
TEST(WindowsProgram, WritesInTheConsolesOutputPage) {
  testing::FakePlatform code_pages;
  testing::ActAsTheProgramsPlatform(code_pages);
  const Outcome detached = RunPlain(KeyloomBinaryPath(), {"-info"});
  EXPECT_EQ(detached.out.substr(0, ExpectedHeader().size()), ExpectedHeader());

  const Outcome console = RunPlain(KeyloomBinaryPath(), {"-info"}, {.own_console = true});
  const std::string in_oem_page = ExpectedHeader(static_cast<CodePage>(::GetOEMCP()));
  EXPECT_EQ(console.out.substr(0, in_oem_page.size()), in_oem_page);
  EXPECT_EQ(console.exit_code, 99);
}

}  // namespace
}  // namespace keyloom
