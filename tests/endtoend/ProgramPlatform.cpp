/*
 * Turns child-process results into outcomes with "\n" line ends, and builds the date strings and
 * banner the program prints from this build's constants.
 */
#include <gtest/gtest.h>

#include "buildinfo/BuildConstants.h"
#include "tests/endtoend/ProgramPlatform.h"
#include "tests/support/LineEnds.h"

namespace keyloom::testing {

Outcome PlainOutcome(const ChildResult& child) {
  // A child ended by a signal fails the test, but its outcome is still returned for further
  // checks.
  EXPECT_EQ(child.signal, 0);
  return Outcome{child.exit_code, PlainLineEnds(child.out), PlainLineEnds(child.err)};
}

Outcome RunPlain(const std::string& program, const std::vector<std::string>& args,
                 const ChildOptions& options) {
  return PlainOutcome(RunChild(program, args, options));
}

std::string DateShown() {
  const std::string date = kBuildDate;  // yyyy/mm/dd
  // Slices yyyy/mm/dd by position, so a date ending /03/09 gives "09 ", then MonthShown(2), then
  // the four-digit year.
  return date.substr(8, 2) + " " + MonthShown(std::stoi(date.substr(5, 2)) - 1) + " " +
         date.substr(0, 4);
}

std::string DateAndHourShown() {
  const std::string date_time = kBuildDateTime;  // yyyy/mm/dd hh:mm:ss
  // Only the hour is taken from the build time; minutes and seconds always show as 00.
  return DateShown() + " @ " + date_time.substr(11, 2) + ":00:00";
}

std::string ExpectedHeader(CodePage page) {
  const std::string copyright =
      ByteString(std::string(KEYLOOM_EXPECTED_COPYRIGHT), kUtf8CodePage).ConvertedTo(page).Bytes();
  return std::string("KEYLOOM v") + KEYLOOM_EXPECTED_THREE_PART_VERSION + kProcessorTag + " (" +
         DateShown() + ") - " + KEYLOOM_EXPECTED_DESCRIPTION + "\n" + "Copyright " + copyright +
         "\n" + KEYLOOM_EXPECTED_COMMENTS + "\n\n";
}

}  // namespace keyloom::testing
