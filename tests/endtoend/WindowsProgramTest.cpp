// What only Windows does to the real program: the code page of a console of its own, and the
// call chain in its report of an unhandled error.
#include <windows.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/endtoend/ProgramPlatform.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LineEnds.h"
#include "tests/support/TestPaths.h"

namespace keyloom {
namespace {

using testing::ChildResult;
using testing::ExpectedHeader;
using testing::KeyloomBinaryPath;
using testing::PlainLineEnds;
using testing::RunChild;

// With a console of its own the program writes in the console's output page, which a new
// console takes from the OEM page; without one, in the ANSI page.
TEST(WindowsProgram, WritesInTheConsolesOutputPage) {
  testing::FakePlatform code_pages;
  testing::ActAsTheProgramsPlatform(code_pages);
  const ChildResult detached = RunChild(KeyloomBinaryPath(), {"-info"});
  EXPECT_EQ(PlainLineEnds(detached.out).substr(0, ExpectedHeader().size()), ExpectedHeader());

  const ChildResult console = RunChild(KeyloomBinaryPath(), {"-info"}, {.own_console = true});
  const std::string in_oem_page = ExpectedHeader(static_cast<CodePage>(::GetOEMCP()));
  EXPECT_EQ(PlainLineEnds(console.out).substr(0, in_oem_page.size()), in_oem_page);
  EXPECT_EQ(console.exit_code, 99);
}

// The report names the code address where the write failed, then the calls that led there,
// each address as wide as a pointer of the program.
TEST(WindowsProgram, UnhandledErrorReportShowsWhereAndTheCallChain) {
  const ChildResult child =
      RunChild(KeyloomBinaryPath(), {}, {.stdout_target = testing::StdoutTarget::FailingWrite});
  const std::string err = PlainLineEnds(child.err);
  std::string address = "(\\$[0-9A-F]{";
  address.append(std::to_string(2 * sizeof(void*))).append("})");
  std::string head = "^An unhandled exception occurred at ";
  head.append(address).append(":\nEInOutError: [^\n]+\n");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(err, match, std::regex(head))) << err;
  const std::string where = match[1];
  EXPECT_NE(where.find_first_not_of("$0"), std::string::npos) << err;

  const std::string rest = match.suffix();
  const std::regex line(std::string("  ").append(address).append("\n"));
  std::vector<std::string> chain;
  for (auto it = std::sregex_iterator(rest.begin(), rest.end(), line); it != std::sregex_iterator();
       ++it) {
    EXPECT_EQ(it->position(), static_cast<std::ptrdiff_t>(chain.size() * it->length()));
    chain.push_back((*it)[1]);
  }
  // At least the failed write, the report being written, the run, main and the start-up code.
  ASSERT_GE(chain.size(), 5u) << err;
  EXPECT_EQ(chain.front(), where);
  for (const std::string& entry : chain) {
    EXPECT_NE(entry.find_first_not_of("$0"), std::string::npos) << err;
  }
  // Nothing but chain lines follows.
  EXPECT_EQ(rest.size(), chain.size() * (where.size() + 3)) << err;
}

}  // namespace
}  // namespace keyloom
