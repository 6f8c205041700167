// Hostile and extreme invocations of the real binary: each must end in time with its exit
// code, and whatever passwords it prints must keep their character rules.
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>

#include "tests/endtoend/Process.h"

namespace keyloom {
namespace {

using testing::OutputTarget;
using testing::ProcessResult;
using testing::RunProcess;

constexpr int kLimitSeconds = 30;

std::string BinaryPath() {
  char resolved[PATH_MAX];
  if (::realpath(KEYLOOM_BINARY, resolved) == nullptr) return KEYLOOM_BINARY;
  return resolved;
}

std::string AllBytes() {
  std::string bytes;
  for (int c = 1; c <= 255; ++c) bytes += static_cast<char>(c);
  return bytes;
}

std::string AllCandidates() {
  std::string bytes;
  for (int c = 33; c <= 126; ++c) bytes += static_cast<char>(c);
  return bytes;
}

ProcessResult RunChild(const std::vector<std::string>& args) {
  ProcessResult child = RunProcess(BinaryPath(), args, OutputTarget::Pipe, kLimitSeconds);
  EXPECT_FALSE(child.timed_out);
  EXPECT_EQ(child.signal, 0);
  return child;
}

TEST(Hostile, ArgumentListsEndWithTheirExitCodes) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exit_code;
  };
  std::vector<std::string> many(10000, "-s");
  many.front() = "20";
  const Case cases[] = {
      {"255-character first argument", {std::string(255, 'a')}, 2},
      {"256-character first argument", {std::string(256, 'a')}, 2},
      {"100000-character first argument", {std::string(100000, 'a')}, 2},
      {"255-character number", {std::string(253, '0') + "20"}, 0},
      {"256-character number", {std::string(254, '0') + "20", "-q"}, 0},
      {"10000 arguments", many, 0},
      {"every byte in -u", {"-u", AllBytes(), "-v"}, 0},
      {"every byte in -x", {"-x", AllBytes()}, 2},
      {"every byte but the candidates in -x", {"-x", std::string("\x01\x7F\x80\xFF", 4)}, 0},
      {"every byte in -$:", {"-$:" + AllBytes()}, 2},
      {"all candidates in -x", {"-x", AllCandidates()}, 2},
      {"all candidates but one in -x", {"-x", AllCandidates().substr(1), "-v"}, 0},
      {"-u last", {"20", "-u"}, 0},
      {"-x last", {"20", "-x"}, 0},
      {"lone dash", {"-"}, 2},
      {"empty argument", {""}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessResult child = RunChild(c.args);
    EXPECT_EQ(child.exit_code, c.exit_code);
  }
}

TEST(Hostile, NoPasswordOfAnExclusionSetThatLeavesOneCandidateBreaksIt) {
  const ProcessResult child = RunChild({"64", "-q", "-p", "-x", AllCandidates().substr(1)});
  ASSERT_EQ(child.exit_code, 0);
  std::istringstream lines(child.out);
  std::string complex;
  std::getline(lines, complex);
  EXPECT_EQ(complex, std::string(64, '!'));
}

// The verbose layout, checked line by line against the character rules of each password.
void CheckVerbose(const std::string& out, int length, const std::string& name, int digest_bytes) {
  std::istringstream in(out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 14u);
  const std::size_t first = lines.size() - 14;  // after the banner
  auto value = [&](std::size_t i) { return lines[first + i].substr(21); };
  EXPECT_EQ(value(0), std::to_string(length));
  EXPECT_EQ(value(1), name);
  const std::regex hash("\\[[0-9a-f]{" + std::to_string(2 * digest_bytes) + "}\\]");
  const std::string excluded = "<>\"^'%&`|";
  auto complex_ok = [&](const std::string& p) {
    if (static_cast<int>(p.size()) != length) return false;
    for (char c : p) {
      if (c < 33 || c > 126 || excluded.find(c) != std::string::npos) return false;
    }
    return true;
  };
  auto simple_ok = [&](const std::string& p, bool (*allowed)(int)) {
    if (static_cast<int>(p.size()) != length) return false;
    for (char c : p) {
      if (!allowed(static_cast<unsigned char>(c))) return false;
    }
    return true;
  };
  auto lower_or_digit = [](int c) { return std::islower(c) != 0 || std::isdigit(c) != 0; };
  auto upper_or_digit = [](int c) { return std::isupper(c) != 0 || std::isdigit(c) != 0; };
  EXPECT_TRUE(complex_ok(value(2))) << value(2);
  EXPECT_TRUE(simple_ok(value(4), [](int c) { return std::isalnum(c) != 0; })) << value(4);
  EXPECT_TRUE(simple_ok(value(6), +lower_or_digit)) << value(6);
  EXPECT_TRUE(simple_ok(value(8), +upper_or_digit)) << value(8);
  EXPECT_TRUE(complex_ok(value(10))) << value(10);
  EXPECT_TRUE(
      std::regex_match(value(12), std::regex(R"(\{[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}\})")))
      << value(12);
  for (std::size_t i : {3u, 5u, 7u, 9u, 11u, 13u}) {
    EXPECT_TRUE(std::regex_match(value(i), hash)) << value(i);
  }
}

TEST(Hostile, ExtremeLengthsInEveryLayoutAndWithEveryAlgorithm) {
  struct Algorithm {
    const char* option_name;
    const char* shown;
    int digest_bytes;
  };
  const Algorithm algorithms[] = {
      {"md5", "MD5", 16},       {"sha1", "SHA1", 20},         {"sha2", "SHA2_256", 32},
      {"sha384", "SHA384", 48}, {"sha2_512", "SHA2_512", 64}, {"sha3_256", "SHA3_256", 32},
      {"sha3", "SHA3_384", 48}, {"sha3_512", "SHA3_512", 64},
  };
  const std::vector<std::vector<std::string>> layouts = {
      {}, {"-s"}, {"-c"}, {"-g"}, {"-o"}, {"-f"}, {"-p"}, {"-l"}, {"-q"}, {"-e", "-u", "#"}};
  for (int length : {8, 4096}) {
    for (const Algorithm& a : algorithms) {
      SCOPED_TRACE(std::to_string(length) + " " + a.option_name);
      const std::string hash_option = std::string("-$:") + a.option_name;
      const ProcessResult verbose = RunChild({std::to_string(length), hash_option, "-v"});
      EXPECT_EQ(verbose.exit_code, 0);
      CheckVerbose(verbose.out, length, a.shown, a.digest_bytes);
      for (const std::vector<std::string>& layout : layouts) {
        std::vector<std::string> args = {std::to_string(length), hash_option};
        args.insert(args.end(), layout.begin(), layout.end());
        const ProcessResult child = RunChild(args);
        EXPECT_EQ(child.exit_code, 0);
        EXPECT_EQ(child.err, "");
      }
    }
  }
}

TEST(Hostile, ClosedPipeEndsQuietly) {
  // A reader that goes away early: the default SIGPIPE ends the program without a report.
  const std::string err_file = ::testing::TempDir() + "keyloom-pipe-err.txt";
  const std::string command =
      "'" + BinaryPath() + "' 4096 -f 2>'" + err_file + "' | head -c 1 >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::FILE* f = std::fopen(err_file.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::fgetc(f), EOF) << "nothing on standard error";
  std::fclose(f);
  std::remove(err_file.c_str());
}

#if defined(__SANITIZE_ADDRESS__)
#define KEYLOOM_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEYLOOM_UNDER_ASAN 1
#endif
#endif

// Exhausted memory ends the run with the report and 217, never with an abort: a large run is
// tried under address-space limits from the least a small run needs upwards, so that memory
// runs out at many different places.
TEST(Hostile, ExhaustedMemoryEndsWithTheReportAndWhereItArose) {
#ifdef KEYLOOM_UNDER_ASAN
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here allows";
#endif
  const std::string prlimit = "/usr/bin/prlimit";
  if (::access(prlimit.c_str(), X_OK) != 0) GTEST_SKIP() << "needs prlimit (util-linux)";
  const auto run_limited = [&](long limit, std::vector<std::string> args) {
    args.insert(args.begin(), {"--as=" + std::to_string(limit), "--", BinaryPath()});
    return RunProcess(prlimit, args, OutputTarget::Pipe, kLimitSeconds);
  };
  // The small run gets the large run's long argument too (it ignores it): the arguments take
  // address space before the program starts, and below what the C library's own start-up
  // needs no program could report anything.
  const std::string long_argument(60000, 'a');
  long floor = 0;
  for (long limit = 1'000'000; limit <= 32'000'000 && floor == 0; limit += 100'000) {
    if (run_limited(limit, {"-q", "-s", "-p", long_argument}).exit_code == 0) floor = limit;
  }
  ASSERT_GT(floor, 0) << "no limit let a small run finish";

  int reports = 0;
  for (long limit = floor; limit <= floor + 3'000'000; limit += 100'000) {
    const ProcessResult run = run_limited(limit, {"4096", "-f", "-u", long_argument});
    if (run.exit_code == 0) continue;
    ++reports;
    EXPECT_EQ(run.exit_code, 217) << "limit " << limit << ": " << run.err;
    EXPECT_EQ(run.err.rfind("An unhandled exception occurred at $", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find("$0000000000000000:"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(":\nEOutOfMemory: Out of memory\n  $"), std::string::npos) << run.err;
  }
  EXPECT_GT(reports, 0) << "memory never ran out between " << floor << " and " << floor + 3'000'000;
}

}  // namespace
}  // namespace keyloom
