#include <gtest/gtest.h>

#include "buildinfo/BuildConstants.h"
#include "tests/endtoend/ProgramPlatform.h"
#include "tests/support/LineEnds.h"

namespace keyloom::testing {

Outcome PlainOutcome(const ChildResult& child) {
  EXPECT_EQ(child.signal, 0);
  return Outcome{child.exit_code, PlainLineEnds(child.out), PlainLineEnds(child.err)};
}

Outcome RunPlain(const std::string& program, const std::vector<std::string>& args,
                 const ChildOptions& options) {
  return PlainOutcome(RunChild(program, args, options));
}

std::string ExpectedHeader(CodePage page) {
  const std::string copyright =
      ByteString(std::string(KEYLOOM_EXPECTED_COPYRIGHT), kUtf8CodePage).ConvertedTo(page).Bytes();
  return std::string("KEYLOOM v") + KEYLOOM_EXPECTED_THREE_PART_VERSION + " x86 (27 " +
         MonthShown(7) + " 2023) - " + KEYLOOM_EXPECTED_DESCRIPTION + "\n" + "Copyright " +
         copyright + "\n" + KEYLOOM_EXPECTED_COMMENTS + "\n\n";
}

}  // namespace keyloom::testing
