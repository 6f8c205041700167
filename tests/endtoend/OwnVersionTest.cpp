// The real program's banner from the version information of its own file, and the two
// failures of reading it: a path too long to use, and a file without the information.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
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
  return std::string(kProcessorTag) + " (" + testing::DateShown() + ") - \n\n\n\n";
}

class OwnVersion : public ::testing::Test {
 protected:
  void SetUp() override { testing::ActAsTheProgramsPlatform(code_pages_); }

 private:
  testing::FakePlatform code_pages_;  // the conversions the program uses, in force
};

TEST_F(OwnVersion, PrintsTheBannerFromItsOwnFile) {
  const std::string header = testing::ExpectedHeader();
  const Outcome info = testing::RunPlain(KeyloomBinaryPath(), {"-info"}, kUtf8);
  EXPECT_EQ(info.exit_code, 99);
  EXPECT_EQ(info.err, "");
  EXPECT_EQ(info.out, header + testing::ProgramFileName("keyloom") + " v" +
                          KEYLOOM_EXPECTED_FILE_VERSION + kProcessorTag + " was compiled on " +
                          testing::DateAndHourShown() + ToolchainText().Bytes() + "\n\n");

  const Outcome run = testing::RunPlain(KeyloomBinaryPath(), {}, kUtf8);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.substr(0, header.size()), header);
}

// The machine an executable file is made for, read from its own header (e_machine of an ELF
// header, Machine of a PE file header) and named as Windows names it; empty for any other.
std::string MachineOfFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::string head((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  auto u16 = [&head](std::size_t at) -> unsigned {
    if (at + 2 > head.size()) return 0;
    return static_cast<unsigned char>(head[at]) | static_cast<unsigned char>(head[at + 1]) << 8;
  };
  struct Machine {
    unsigned elf, pe;
    const char* tag;
  };
  // EM_386, EM_X86_64, EM_AARCH64, EM_ARM, EM_S390; IMAGE_FILE_MACHINE_I386, _AMD64, _ARM64,
  // _ARMNT (none for s390x).
  const Machine machines[] = {{3, 0x14C, " x86"},
                              {62, 0x8664, " x64"},
                              {183, 0xAA64, " ARM64"},
                              {40, 0x1C4, " ARM"},
                              {22, 0, " s390x"}};
  const bool elf = head.compare(0, 4, std::string{'\x7F', 'E', 'L', 'F'}) == 0;
  // e_machine in the file's byte order (EI_DATA 2: big-endian).
  const unsigned elf_machine =
      elf && head.size() > 5 && head[5] == 2 ? (u16(18) >> 8 | (u16(18) & 0xFF) << 8) : u16(18);
  const std::size_t pe = u16(0x3C) | static_cast<std::size_t>(u16(0x3E)) << 16;
  const bool portable = head.compare(0, 2, "MZ") == 0 && pe + 6 <= head.size() &&
                        head.compare(pe, 4, std::string("PE\0\0", 4)) == 0;
  for (const Machine& m : machines) {
    if ((elf && elf_machine == m.elf) || (portable && m.pe != 0 && u16(pe + 4) == m.pe)) {
      return m.tag;
    }
  }
  return "";
}

TEST_F(OwnVersion, NamesTheArchitectureItsFileIsMadeFor) {
  const std::string tag = MachineOfFile(KeyloomBinaryPath());
  ASSERT_NE(tag, "") << "an executable for a machine this test does not know";
  const Outcome info = testing::RunPlain(KeyloomBinaryPath(), {"-info"}, kUtf8);
  const std::string version = std::string(" v") + KEYLOOM_EXPECTED_THREE_PART_VERSION;
  EXPECT_NE(info.out.find(version + tag + " ("), std::string::npos) << info.out;
  EXPECT_NE(
      info.out.find(std::string(" v") + KEYLOOM_EXPECTED_FILE_VERSION + tag + " was compiled on "),
      std::string::npos)
      << info.out;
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
