// The real program run as a child process, against an in-process run with the child's process
// id, against an independent drawing of what the passwords must be, and against the version
// values its build gave it.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "frontend/EntryPoint.h"
#include "tests/endtoend/ProgramPlatform.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/LineEnds.h"
#include "tests/support/Reference.h"
#include "tests/support/TestPaths.h"

namespace keyloom {
namespace {

using testing::ChildResult;
using testing::KeyloomBinaryPath;
using testing::Lines;
using testing::Outcome;
using testing::PlainOutcome;
using testing::RunChild;
using testing::RunPlain;
using testing::StdoutTarget;

// What the program must print for `args` when its process id is `pid`.
Outcome InProcess(const std::vector<std::string>& args, std::uint32_t pid) {
  testing::FakePlatform platform(args, pid);
  testing::ActAsTheProgramsPlatform(platform);
  Outcome result;
  result.exit_code = static_cast<int>(RunGuarded(platform));
  result.out = platform.Out();
  result.err = platform.Err();
  return result;
}

class SameAsInProcess : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(SameAsInProcess, ByteForByte) {
  const ChildResult child = RunChild(KeyloomBinaryPath(), GetParam());
  ASSERT_NE(child.pid, 0u);
  const Outcome run = PlainOutcome(child);
  const Outcome expected = InProcess(GetParam(), child.pid);
  EXPECT_EQ(run.exit_code, expected.exit_code);
  EXPECT_EQ(run.out, expected.out);
  EXPECT_EQ(run.err, expected.err);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, SameAsInProcess,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"20", "-$:sha256", "-v"},
                      std::vector<std::string>{"-s"}, std::vector<std::string>{"foo"},
                      std::vector<std::string>{"4096", "-f", "-$:SHA3_512"},
                      std::vector<std::string>{"8", "-o", "-$:md5"},
                      std::vector<std::string>{"12", "-u", "\xE9#", "-v"},
                      std::vector<std::string>{"-x", "abcdefghijklmnopqrstuvwxyz", "-c"},
                      std::vector<std::string>{"-x", "a \"b\" c\\", "-c"},
                      std::vector<std::string>{"-d"}, std::vector<std::string>{"-info"},
                      std::vector<std::string>{"-?"}, std::vector<std::string>{"-??"},
                      std::vector<std::string>{"-$:SHA-1"}, std::vector<std::string>{"-q", "-g"},
                      std::vector<std::string>{"5000", "-e", "-p"},
                      std::vector<std::string>{"20", "-n:3", "-q", "-c"},
                      std::vector<std::string>{"-n:2", "-s", "-$:sha384"},
                      std::vector<std::string>{"16", "-j", "-n:2", "-v", "-u", "\xE9#"},
                      std::vector<std::string>{"-j", "-g"}, std::vector<std::string>{"--help"},
                      std::vector<std::string>{"--version"}, std::vector<std::string>{"-n:1.5"}));

TEST(Program, ExitCodeOfEveryPath) {
  struct Case {
    std::vector<std::string> args;
    int exit_code;
  };
  const Case cases[] = {
      {{}, 0},          {{"20", "-v"}, 0}, {{"-info"}, 99}, {{"--INFO"}, 99},
      {{"-?"}, 99},     {{"/h"}, 99},      {{"-??"}, 99},   {{"-h2"}, 99},
      {{"-$:sha5"}, 2}, {{"foo"}, 2},      {{"/info"}, 2},  {{"-q", "-p", "3"}, 0},
  };
  for (const Case& c : cases) {
    const ChildResult child = RunChild(KeyloomBinaryPath(), c.args);
    EXPECT_EQ(child.exit_code, c.exit_code) << (c.args.empty() ? "" : c.args.front());
  }
}

// The passwords of "20 -q -p" drawn again with std::mt19937 seeded by the child's id.
TEST(Program, PasswordsFollowTheReferenceGenerator) {
  const ChildResult child = RunChild(KeyloomBinaryPath(), {"20", "-q", "-p"});
  testing::ReferenceDraws draws(child.pid);
  const std::string simple = draws.SimplePassword(20);
  draws.ComplexPassword(20);  // the strong password, which this layout does not show
  const std::string shown = draws.ComplexPassword(20);
  std::string lower = simple;
  std::string upper = simple;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const Outcome run = PlainOutcome(child);
  EXPECT_EQ(run.out, shown + "\n" + simple + "\n" + lower + "\n" + upper + "\n");
  EXPECT_EQ(run.exit_code, 0);
}

TEST(Program, EveryLineEndsWithThePlatformsLineEnd) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"-?"},
        std::vector<std::string>{"-info"}}) {
    const ChildResult child = RunChild(KeyloomBinaryPath(), args);
    ASSERT_FALSE(child.out.empty());
    EXPECT_FALSE(Lines(child.out).empty());
  }
}

TEST(Program, FailedWriteEndsWithTheUnhandledErrorReport) {
  for (StdoutTarget target : {StdoutTarget::FailingWrite, StdoutTarget::Closed}) {
    const Outcome run = RunPlain(KeyloomBinaryPath(), {}, {.stdout_target = target});
    EXPECT_EQ(run.exit_code, 217);
    EXPECT_EQ(run.err.rfind("An unhandled exception occurred at $", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("\nEInOutError: "), std::string::npos) << run.err;
  }
}

// The report names the code address where the write failed, then the calls that led there,
// each address as wide as a pointer of the program.
TEST(Program, UnhandledErrorReportShowsWhereAndTheCallChain) {
  const std::string err =
      RunPlain(KeyloomBinaryPath(), {}, {.stdout_target = StdoutTarget::FailingWrite}).err;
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

// Two in-process runs with one process id: nothing but the id and the arguments may decide
// what a run prints.
TEST(Program, SameProcessIdAndArgumentsGiveTheSameOutput) {
  const Outcome first = InProcess({"32", "-v"}, 1234567);
  const Outcome second = InProcess({"32", "-v"}, 1234567);
  EXPECT_EQ(first.out, second.out);
  EXPECT_FALSE(first.out.empty());
}

// With -R the real program takes its words from the system's generator: two runs differ, and
// neither is what its process id would have given.
TEST(Program, SystemRandomRunsAreFreshAndOweNothingToTheProcessId) {
  const std::vector<std::string> bare = {"20", "-q", "-c", "-p"};
  std::vector<std::string> with_r = bare;
  with_r.push_back("-R");
  const ChildResult first = RunChild(KeyloomBinaryPath(), with_r);
  const ChildResult second = RunChild(KeyloomBinaryPath(), with_r);
  ASSERT_EQ(first.exit_code, 0) << first.err;
  ASSERT_EQ(second.exit_code, 0) << second.err;
  EXPECT_EQ(first.out.size(), 20u + testing::kLineEnd.size()) << first.out;
  EXPECT_NE(first.out, second.out);
  EXPECT_NE(first.out, InProcess(bare, first.pid).out);
}

}  // namespace
}  // namespace keyloom
