// The quoting of a Windows command line, which must hand every argument over unchanged.
#include "tests/support/CommandLine.h"

#include <gtest/gtest.h>

namespace keyloom {
namespace {

TEST(CommandLine, QuotesWhatTheRunTimeWouldSplit) {
  struct Case {
    std::vector<std::string> args;
    const char* line;
  };
  const Case cases[] = {
      {{"a", "b"}, "p a b"},
      {{""}, "p \"\""},
      {{"a b"}, "p \"a b\""},
      {{"say \"hi\""}, "p \"say \\\"hi\\\"\""},
      {{"dir\\ x\\"}, "p \"dir\\ x\\\\\""},
      {{"c:\\path\\"}, "p c:\\path\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(testing::QuoteCommandLine("p", c.args), c.line);
}

}  // namespace
}  // namespace keyloom
