// Hostile and extreme invocations of the real program: each must end with its exit code, and
// whatever passwords it prints must keep their character rules.
#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/LineEnds.h"
#include "tests/support/Reference.h"
#include "tests/support/TestPaths.h"

namespace keyloom {
namespace {

using testing::ChildResult;

#ifdef _WIN32
// A Windows command line holds at most 32767 characters.
constexpr std::size_t kManyArguments = 8000;
// Leaves room within that limit for the program's path and the other characters of the command
// line.
constexpr std::size_t kLongArgument = 30000;
#else
// Without that limit, the counts are larger: 10000 arguments and a 100000-character argument.
constexpr std::size_t kManyArguments = 10000;
constexpr std::size_t kLongArgument = 100000;
#endif

// Every byte value but 0, which a C-string argument cannot carry: 255 bytes.
std::string AllBytes() {
  std::string bytes;
  for (int c = 1; c <= 255; ++c) bytes += static_cast<char>(c);
  return bytes;
}

// The 94 printable ASCII characters, from '!' (33) to '~' (126).
std::string AllCandidates() {
  std::string bytes;
  for (int c = 33; c <= 126; ++c) bytes += static_cast<char>(c);
  return bytes;
}

// The program must end by exiting, never by a signal; checking the exit code and the output is
// left to each caller.
ChildResult RunKeyloom(const std::vector<std::string>& args) {
  ChildResult child = testing::RunChild(testing::KeyloomBinaryPath(), args);
  EXPECT_EQ(child.signal, 0);
  return child;
}

TEST(Hostile, ArgumentListsEndWithTheirExitCodes) {
  struct Case {
    std::string name;
    std::vector<std::string> args;
    int exit_code;
  };
  // A length of 20 followed by repeated "-s" options: kManyArguments words in all.
  std::vector<std::string> many(kManyArguments, "-s");
  many.front() = "20";
  // A first argument that is not a number ends with 2 whatever its length, while a number padded
  // with zeros to 255 or 256 characters still runs. Excluding every candidate with -x ends with 2,
  // but excluding all but one, or only bytes outside the candidates, ends with 0. -u or -x given
  // last, with no value, ends with 0; a lone dash and an empty argument end with 2.
  const Case cases[] = {
      {"255-character first argument", {std::string(255, 'a')}, 2},
      {"256-character first argument", {std::string(256, 'a')}, 2},
      {std::to_string(kLongArgument) + "-character first argument",
       {std::string(kLongArgument, 'a')},
       2},
      {"255-character number", {std::string(253, '0') + "20"}, 0},
      {"256-character number", {std::string(254, '0') + "20", "-q"}, 0},
      {std::to_string(kManyArguments) + " arguments", many, 0},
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
    // Names the case in any failure raised inside this iteration.
    SCOPED_TRACE(c.name);
    const ChildResult child = RunKeyloom(c.args);
    EXPECT_EQ(child.exit_code, c.exit_code);
  }
}

TEST(Hostile, NoPasswordOfAnExclusionSetThatLeavesOneCandidateBreaksIt) {
  // AllCandidates().substr(1) drops '!', the first candidate, so '!' is the only character left.
  // The first line of the -q -p output must then be 64 of them.
  const ChildResult child = RunKeyloom({"64", "-q", "-p", "-x", AllCandidates().substr(1)});
  ASSERT_EQ(child.exit_code, 0);
  const std::vector<std::string> lines = testing::Lines(child.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), std::string(64, '!'));
}

// The verbose layout, checked line by line against the character rules of each password.
void CheckVerbose(const std::string& out, int length, const std::string& name) {
  // The verbose block is the last 14 lines, because the banner above it varies. Counting from the
  // end skips it, and each value starts at column 21, after its label.
  const std::vector<std::string> lines = testing::Lines(out);
  ASSERT_GE(lines.size(), 14u);
  const std::size_t first = lines.size() - 14;  // after the banner
  // Value 0 is the length and value 1 the algorithm name. Values 2 to 12 at even indices are
  // passwords, each followed at the next odd index by its hash text.
  auto value = [&](std::size_t i) { return lines[first + i].substr(21); };
  EXPECT_EQ(value(0), std::to_string(length));
  EXPECT_EQ(value(1), name);
  // Twice the digest's byte count in lower-case hex: SHA2_256's 32 bytes give 64 digits between
  // the brackets.
  const std::regex hash("\\[[0-9a-f]{" + std::to_string(2 * testing::DigestBytes(name)) + "}\\]");
  auto complex_ok = [&](const std::string& p) {
    if (static_cast<int>(p.size()) != length) return false;
    for (char c : p) {
      if (c < 33 || c > 126 || testing::kDefaultExclusion.find(c) != std::string::npos) {
        return false;
      }
    }
    return true;
  };
  // The predicate is a plain function pointer; the unary + below converts each capture-less lambda
  // into one.
  auto simple_ok = [&](const std::string& p, bool (*allowed)(int)) {
    if (static_cast<int>(p.size()) != length) return false;
    for (char c : p) {
      // Cast to unsigned char, since the ctype functions take values in that range and a plain
      // char may be negative.
      if (!allowed(static_cast<unsigned char>(c))) return false;
    }
    return true;
  };
  auto alnum = [](int c) { return std::isalnum(c) != 0; };
  auto lower_or_digit = [](int c) { return std::islower(c) != 0 || std::isdigit(c) != 0; };
  auto upper_or_digit = [](int c) { return std::isupper(c) != 0 || std::isdigit(c) != 0; };
  EXPECT_TRUE(complex_ok(value(2))) << value(2);
  EXPECT_TRUE(simple_ok(value(4), +alnum)) << value(4);
  EXPECT_TRUE(simple_ok(value(6), +lower_or_digit)) << value(6);
  EXPECT_TRUE(simple_ok(value(8), +upper_or_digit)) << value(8);
  EXPECT_TRUE(complex_ok(value(10))) << value(10);
  // The last value is checked as a GUID text rather than against a character set.
  EXPECT_TRUE(testing::IsGuidText(value(12))) << value(12);
  for (std::size_t i : {3u, 5u, 7u, 9u, 11u, 13u}) {
    EXPECT_TRUE(std::regex_match(value(i), hash)) << value(i);
  }
}

// "shown" is the name the verbose output prints, which can differ from the option: sha2 shows as
// SHA2_256 and sha3 as SHA3_384.
TEST(Hostile, ExtremeLengthsInEveryLayoutAndWithEveryAlgorithm) {
  struct Algorithm {
    const char* option_name;
    const char* shown;
  };
  const Algorithm algorithms[] = {
      {"md5", "MD5"},       {"sha1", "SHA1"},         {"sha2", "SHA2_256"},
      {"sha384", "SHA384"}, {"sha2_512", "SHA2_512"}, {"sha3_256", "SHA3_256"},
      {"sha3", "SHA3_384"}, {"sha3_512", "SHA3_512"},
  };
  const std::vector<std::vector<std::string>> layouts = {
      {}, {"-s"}, {"-c"}, {"-g"}, {"-o"}, {"-f"}, {"-p"}, {"-l"}, {"-q"}, {"-e", "-u", "#"}};
  // Both the shortest and the longest length run under every algorithm, once verbose and once in
  // each layout.
  for (int length : {8, 4096}) {
    for (const Algorithm& a : algorithms) {
      SCOPED_TRACE(std::to_string(length) + " " + a.option_name);
      const std::string hash_option = std::string("-$:") + a.option_name;
      const ChildResult verbose = RunKeyloom({std::to_string(length), hash_option, "-v"});
      EXPECT_EQ(verbose.exit_code, 0);
      CheckVerbose(verbose.out, length, a.shown);
      for (const std::vector<std::string>& layout : layouts) {
        std::vector<std::string> args = {std::to_string(length), hash_option};
        args.insert(args.end(), layout.begin(), layout.end());
        const ChildResult child = RunKeyloom(args);
        EXPECT_EQ(child.exit_code, 0);
        // Every layout must also leave standard error empty, not just end with 0.
        EXPECT_EQ(child.err, "");
        testing::Lines(child.out);
      }
    }
  }
}

}  // namespace
}  // namespace keyloom
