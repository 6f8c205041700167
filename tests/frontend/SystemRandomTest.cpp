// Whole in-process runs with -R: the words come from the platform's random generator, map to
// passwords exactly as MT19937's words do, leave the process id out, and a generator that
// fails ends the run before any password is printed.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "frontend/EntryPoint.h"
#include "platform/SystemRandom.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/Reference.h"

namespace keyloom {
namespace {

using testing::FakePlatform;

struct RunOutcome {
  int exit_code;
  std::string out;
  std::string err;
};

RunOutcome RunWith(FakePlatform& platform) {
  const int code = static_cast<int>(RunGuarded(platform));
  return {code, platform.Out(), platform.Err()};
}

std::vector<std::string> With(std::vector<std::string> args, const std::string& option) {
  args.push_back(option);
  return args;
}

class SystemRandomRun : public ::testing::TestWithParam<std::vector<std::string>> {};

// The fake generator hands out the words of std::mt19937 seeded with 5489, which are the words
// a default run draws with process id 5489: where the layout shows every text the run makes,
// the output is the same both ways.
TEST_P(SystemRandomRun, MapsWordsAsTheDefaultSourceDoes) {
  FakePlatform by_pid(GetParam(), 5489);
  const RunOutcome expected = RunWith(by_pid);
  for (const char* option : {"-R", "/r"}) {
    FakePlatform system(With(GetParam(), option), 1234);
    system.system_words.seed(5489);
    const RunOutcome run = RunWith(system);
    EXPECT_EQ(run.exit_code, expected.exit_code);
    EXPECT_EQ(run.out, expected.out);
    EXPECT_EQ(run.err, expected.err);
    EXPECT_GE(system.system_random_calls, 1);
    // Blocks of 624 words: one call for each block the run reached into.
    EXPECT_EQ(system.system_random_bytes, 624u * 4u * system.system_random_calls);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, SystemRandomRun,
    ::testing::Values(std::vector<std::string>{"20", "-q", "-v", "-e"},
                      std::vector<std::string>{"4096", "-q", "-v", "-i", "-$:md5"},
                      std::vector<std::string>{"-q", "-x", "abcdef", "-v"},
                      std::vector<std::string>{"8", "-u", "#$%", "-v", "-$:SHA3_512"},
                      std::vector<std::string>{"-q", "-e", "-p", "-v"}));

// A run from the system's generator draws only the texts it shows: here the complex password
// of each report, one after another from the generator's words, and nothing for the others.
TEST(SystemRandom, DrawsOnlyWhatTheReportsShow) {
  FakePlatform platform({"20", "-R", "-q", "-c", "-p", "-n:100"});
  platform.system_words.seed(5489);
  ASSERT_EQ(RunWith(platform).exit_code, 0);
  testing::ReferenceDraws reference(5489);
  std::string expected;
  for (int i = 0; i < 100; ++i) expected += reference.ComplexPassword(20) + "\n";
  EXPECT_EQ(platform.Out(), expected);
  // About 2,200 words: four blocks of 624, where drawing every text would take some 670.
  EXPECT_LE(platform.system_random_calls, 4);
}

TEST(SystemRandom, TheProcessIdPlaysNoPart) {
  std::string first;
  for (std::uint32_t pid : {1u, 4242u, 0xFFFFFFFFu}) {
    FakePlatform platform({"20", "-R", "-q"}, pid);
    RunWith(platform);
    if (first.empty()) first = platform.Out();
    EXPECT_EQ(platform.Out(), first) << "pid " << pid;
  }
  FakePlatform by_pid({"20", "-q"}, 1);
  RunWith(by_pid);
  EXPECT_NE(by_pid.Out(), first);
}

// A generator that fails is never replaced by the process id: the run ends with the report
// of an unhandled error, naming the call, and prints nothing else, not even the banner.
TEST(SystemRandom, AFailingGeneratorEndsTheRunBeforeAnyOutput) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"20", "-R"}, std::vector<std::string>{"-R", "-q", "-c", "-p"}}) {
    FakePlatform platform(args);
    platform.system_random = [](std::span<std::byte>) {
      throw EOSError("getrandom failed: Function not implemented (errno 38)");
    };
    const RunOutcome run = RunWith(platform);
    EXPECT_EQ(run.exit_code, 217);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("An unhandled exception occurred at $", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("EOSError: getrandom failed: Function not implemented (errno 38)\n"),
              std::string::npos)
        << run.err;
  }
}

TEST(SystemRandom, RunsWithoutItNeverAskTheGenerator) {
  std::string every_candidate;
  for (int c = 33; c <= 126; ++c) every_candidate += static_cast<char>(c);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"20"}, std::vector<std::string>{"-r", "-?"},
        std::vector<std::string>{"-R", "-x", every_candidate}}) {
    FakePlatform platform(args);
    platform.system_random = [](std::span<std::byte>) { FAIL() << "asked for random bytes"; };
    RunWith(platform);
    EXPECT_EQ(platform.system_random_calls, 0) << args.front();
  }
}

}  // namespace
}  // namespace keyloom
