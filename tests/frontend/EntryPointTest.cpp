// Whole in-process runs: the exit code of every way a run can end, and what a build
// information that cannot be read does to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/EntryPoint.h"
#include "tests/support/FakePlatform.h"

namespace keyloom {
namespace {

using testing::FakePlatform;

int CodeOf(FakePlatform& platform) {
  return static_cast<int>(RunKeyloom(platform));
}

// Every printable character but the blank: a set that leaves nothing to draw.
std::string AllCandidates() {
  std::string all;
  for (int c = 33; c <= 126; ++c) all += static_cast<char>(c);
  return all;
}

struct ExitCase {
  std::vector<std::string> args;
  int exit_code;
};

void PrintTo(const ExitCase& c, std::ostream* os) {
  *os << "arguments:";
  for (const std::string& a : c.args) *os << " [" << a << "]";
}

class ExitCodes : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitCodes, FollowThePathTaken) {
  FakePlatform platform(GetParam().args);
  EXPECT_EQ(CodeOf(platform), GetParam().exit_code);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ExitCodes,
    ::testing::Values(ExitCase{{}, 0}, ExitCase{{"foo"}, 2}, ExitCase{{"-s"}, 0},
                      ExitCase{{"foo", "-s"}, 0}, ExitCase{{"-s", "foo"}, 0},
                      ExitCase{{"20", "foo"}, 0}, ExitCase{{"3"}, 0}, ExitCase{{"5000"}, 0},
                      ExitCase{{"-5"}, 0}, ExitCase{{"-simple"}, 2}, ExitCase{{"/INFO"}, 2},
                      ExitCase{{"-info", "-s"}, 99}, ExitCase{{"--Info"}, 99}, ExitCase{{"-d"}, 0},
                      ExitCase{{"-d", "-?"}, 99}, ExitCase{{"16", "/h"}, 99}, ExitCase{{"-??"}, 99},
                      ExitCase{{"-H2X"}, 99}, ExitCase{{"-$:sha2"}, 0}, ExitCase{{"-$:"}, 2},
                      ExitCase{{"-$:SHA-1", "-?"}, 2}, ExitCase{{"-d", "-$:SHA5"}, 2},
                      ExitCase{{"-x", "-s"}, 0}, ExitCase{{"-u"}, 0}, ExitCase{{"-x"}, 0},
                      ExitCase{{"-i"}, 0}, ExitCase{{"-q", "-g", "-p"}, 0},
                      ExitCase{{"-x", AllCandidates()}, 2},
                      ExitCase{{"20", "-x", AllCandidates().substr(1)}, 0}, ExitCase{{"-n:0"}, 2},
                      ExitCase{{"20", "-n:2", "-j"}, 0}, ExitCase{{"--help"}, 0},
                      ExitCase{{"--version"}, 0}, ExitCase{{"/n:x", "-?"}, 2}));

TEST(ExclusionRefusal, WritesOneErrorLineThenTheHelpPath) {
  FakePlatform platform({"12", "-x", AllCandidates()});
  EXPECT_EQ(CodeOf(platform), 2);
  EXPECT_EQ(platform.Err(), "Exclusion set leaves no characters to choose from\n");
}

// A program file without version information: the run goes on and ends with 1 where it
// shows the banner, while help and refusals keep their own codes.
struct UnreadableCase {
  std::vector<std::string> args;
  int exit_code;
  int banners;  // each banner reads again and reports the failure again
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
  PrintTo(ExitCase{c.args, c.exit_code}, os);
}

class UnreadableBuildInfo : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableBuildInfo, EndsWithOneOnlyOnTheReportPath) {
  const UnreadableCase& c = GetParam();
  FakePlatform platform(c.args);
  platform.version_reader = [] {
    return std::make_unique<testing::MemoryVersionInfo>(
        std::vector<std::pair<std::string, std::string>>{}, false);
  };
  EXPECT_EQ(CodeOf(platform), c.exit_code);
  std::string errors;
  for (int i = 0; i < c.banners; ++i)
    errors += "Error obtaining version info from file: /opt/keyloom/bin/keyloom\n";
  EXPECT_EQ(platform.Err(), errors);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, UnreadableBuildInfo,
    ::testing::Values(UnreadableCase{{}, 1, 1}, UnreadableCase{{"20", "-d"}, 1, 1},
                      UnreadableCase{{"20", "-v"}, 1, 1}, UnreadableCase{{"-s"}, 1, 1},
                      // -Q shows no banner, so nothing is read.
                      UnreadableCase{{"20", "-q"}, 0, 0}, UnreadableCase{{"foo"}, 2, 1},
                      UnreadableCase{{"-$:SHA5"}, 2, 1}, UnreadableCase{{"-?"}, 99, 1},
                      UnreadableCase{{"-info"}, 99, 1}, UnreadableCase{{"-??"}, 99, 2},
                      // --version shows what it could read; -j shows no banner.
                      UnreadableCase{{"--version"}, 1, 1}, UnreadableCase{{"--help"}, 0, 1},
                      UnreadableCase{{"20", "-j", "-n:2"}, 0, 0}));

TEST(UnreadableBuildInfo, AMissingProgramFileEndsWithOneToo) {
  FakePlatform platform({"20"});
  platform.own_path = "/gone/keyloom";
  platform.use_real_files = true;
  EXPECT_EQ(CodeOf(platform), 1);
  EXPECT_EQ(platform.Err(), "File does not exist: /gone/keyloom\n");
  EXPECT_NE(platform.Out().find(" Pwd Length......... 20"), std::string::npos);
}

}  // namespace
}  // namespace keyloom
