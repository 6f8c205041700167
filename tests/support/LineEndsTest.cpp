// The line-end check behind every comparison of a child's output: it must catch a line end
// of the other platform's kind, or the end-to-end tests would pass on either.
#include "tests/support/LineEnds.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace keyloom {
namespace {

using testing::kLineEnd;
using testing::Lines;
using testing::PlainLineEnds;

std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

TEST(LineEnds, TheNativeEndBecomesLf) {
  EXPECT_EQ(PlainLineEnds(Joined({"a", kLineEnd, kLineEnd, "b c", kLineEnd})), "a\n\nb c\n");
  EXPECT_EQ(PlainLineEnds(""), "");
  EXPECT_EQ(Lines(Joined({"one", kLineEnd, "two", kLineEnd})),
            (std::vector<std::string>{"one", "two"}));
}

TEST(LineEnds, TheOtherKindAndAnOpenLastLineFail) {
  if (kLineEnd == "\n") {
    EXPECT_NONFATAL_FAILURE(PlainLineEnds("a\r\n"), "CR LF");
  } else {
    EXPECT_NONFATAL_FAILURE(PlainLineEnds("a\n"), "a lone LF");
    EXPECT_NONFATAL_FAILURE(PlainLineEnds("a\rb\r\n"), "a lone CR");
  }
  EXPECT_NONFATAL_FAILURE(PlainLineEnds(Joined({"a", kLineEnd, "b"})),
                          "text after the last line end: b");
}

}  // namespace
}  // namespace keyloom
