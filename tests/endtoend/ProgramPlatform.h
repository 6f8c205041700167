// What a run of the real program meets on this platform, for tests that predict its output:
// the same run in process, the month names and banner it shows, and a copy of it under a long
// path.
#pragma once

#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/FakePlatform.h"

namespace keyloom::testing {

// How a run ended, with "\n" line ends.
struct Outcome {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// How `child` ended, with the line ends of its output checked and made "\n".
Outcome PlainOutcome(const ChildResult& child);

// Runs `program` as RunChild does, for its plain outcome.
Outcome RunPlain(const std::string& program, const std::vector<std::string>& args,
                 const ChildOptions& options = {});

// Makes `platform` act as the one a child started by RunChild meets: the real program's file,
// read by name through the platform's own version reader, the real file system, and on
// Windows the system's ANSI code page and the user's month names.
void ActAsTheProgramsPlatform(FakePlatform& platform);

// The month name the program shows for month `index` (0 for January).
std::string MonthShown(int index);

// This build's date as the program shows it, "dd mmm yyyy" with MonthShown's names, and the
// same followed by " @ hh:00:00".
std::string DateShown();
std::string DateAndHourShown();

// The banner as the version values of resources/VersionInfo.cmake and this build's constants
// make it, with "\n" line ends, in `page`; the code pages of ActAsTheProgramsPlatform must be
// in force.
std::string ExpectedHeader(CodePage page = kAnsiCodePage);

// A copy of the real program whose full path is `length` characters long, removed again with
// its folders when this object goes.
class ProgramCopyAtLength {
 public:
  explicit ProgramCopyAtLength(std::size_t length);
  ~ProgramCopyAtLength();
  ProgramCopyAtLength(const ProgramCopyAtLength&) = delete;
  ProgramCopyAtLength& operator=(const ProgramCopyAtLength&) = delete;

  // Empty when the copy could not be made; the calling test has failed then.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::vector<std::string> folders_;  // made for the copy, outermost first
};

}  // namespace keyloom::testing
