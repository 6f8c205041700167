// The real program's banner from the version information of its own file, and the two
// failures of reading it: a path too long to use, and a file without the information.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildinfo/BuildConstants.h"
#include "tests/endtoend/ProgramPlatform.h"
#include "tests/support/TestPaths.h"

namespace keyloom {
namespace {

using testing::ChildOptions;
using testing::KeyloomBinaryPath;
using testing::Outcome;

// Runs in a UTF-8 locale where the platform has locales, so that the copyright sign reads as
// it was written.
const ChildOptions kUtf8 = {.environment = {"LC_ALL=C.UTF-8"}};

// The header block of a run that found no version information: an empty name and version
// before the tag, then three empty lines.
std::string EmptyHeader() {
  return " x86 (27 " + testing::MonthShown(7) + " 2023) - \n\n\n\n";
}

class OwnVersion : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_STREQ(kBuildDate, "2023/08/27") << "the expected texts assume the default build date";
    testing::ActAsTheProgramsPlatform(code_pages_);
  }

 private:
  testing::FakePlatform code_pages_;  // the conversions the program uses, in force
};

TEST_F(OwnVersion, PrintsTheBannerFromItsOwnFile) {
  const std::string header = testing::ExpectedHeader();
  const Outcome info = testing::RunPlain(KeyloomBinaryPath(), {"-info"}, kUtf8);
  EXPECT_EQ(info.exit_code, 99);
  EXPECT_EQ(info.err, "");
  EXPECT_EQ(info.out, header + testing::ProgramFileName("keyloom") + " v" +
                          KEYLOOM_EXPECTED_FILE_VERSION + " x86 was compiled on 27 " +
                          testing::MonthShown(7) + " 2023 @ 17:00:00" + ToolchainText().Bytes() +
                          "\n\n");

  const Outcome run = testing::RunPlain(KeyloomBinaryPath(), {}, kUtf8);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.substr(0, header.size()), header);
}

// 258 characters: longer than the 255 the program uses, short enough for every system to
// start a program from it.
TEST_F(OwnVersion, StartedFromAPathLongerThan255CharactersCannotFindItself) {
  const testing::ProgramCopyAtLength copy(258);
  ASSERT_FALSE(copy.Path().empty());
  const Outcome run = testing::RunPlain(copy.Path(), {}, kUtf8);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "File does not exist: " + copy.Path().substr(0, 255) + "\n");
  // The run goes on: an empty header block, then the report.
  EXPECT_EQ(run.out.rfind(EmptyHeader(), 0), 0u) << run.out;
  EXPECT_NE(run.out.find("SHA1"), std::string::npos);
}

// A build of the program without its version information, made beside the tests.
class WithoutVersion : public OwnVersion {
 protected:
  const std::string program_ = testing::FixturePath(testing::ProgramFileName("keyloom-no-version"));
};

TEST_F(WithoutVersion, ReportsTheFileAndGoesOn) {
  const Outcome run = testing::RunPlain(program_, {}, kUtf8);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "Error obtaining version info from file: " + program_ + "\n");
  EXPECT_EQ(run.out.rfind(EmptyHeader(), 0), 0u) << run.out;
  EXPECT_NE(run.out.find("SHA1"), std::string::npos);

  // On a help path the help's exit code replaces 1; the program name is still known.
  const Outcome help = testing::RunPlain(program_, {"-?"}, kUtf8);
  EXPECT_EQ(help.exit_code, 99);
  EXPECT_EQ(help.err, "Error obtaining version info from file: " + program_ + "\n");
  EXPECT_NE(help.out.find("\n KEYLOOM-NO-VERSION [length] [options]\n"), std::string::npos)
      << help.out;
}

TEST_F(WithoutVersion, WithStandardErrorClosedStillPrintsThePasswords) {
  ChildOptions options = kUtf8;
  options.close_stderr = true;
  const Outcome run = testing::RunPlain(program_, {"20"}, options);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out.rfind(EmptyHeader(), 0), 0u) << run.out;
  EXPECT_NE(run.out.find("\n 32-bit GUID........ ["), std::string::npos) << run.out;
}

}  // namespace
}  // namespace keyloom
