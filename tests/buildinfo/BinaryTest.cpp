// The real program, run as a process: the banner from the version section of its own file,
// and the two failures of reading it (a path too long to use, a file without the section).
#include <locale.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "buildinfo/BuildConstants.h"

namespace keyloom {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  std::string out;
  std::string err;
  int exit_code = -1;
};

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class Binary : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_STREQ(kBuildDate, "2023/08/27");
    dir_ = fs::temp_directory_path() /
           ("keyloom_binary_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    dir_ = fs::canonical(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs `program` with `arguments` in the locale C.UTF-8, or in the environment `env`.
  Outcome Run(const fs::path& program, const std::string& arguments = "",
              const std::string& env = "LC_ALL=C.UTF-8", bool close_stderr = false) {
    const fs::path out = dir_ / "stdout.txt";
    const fs::path err = dir_ / "stderr.txt";
    fs::remove(err);
    const std::string command = "env -i " + env + " " + Quoted(program.string()) + " " + arguments +
                                " >" + Quoted(out.string()) +
                                (close_stderr ? " 2>&-" : " 2>" + Quoted(err.string()));
    const int status = std::system(command.c_str());
    Outcome outcome;
    outcome.out = ReadAll(out);
    outcome.err = ReadAll(err);
    if (status != -1 && WIFEXITED(status)) outcome.exit_code = WEXITSTATUS(status);
    return outcome;
  }

  fs::path CopyOfProgram(const fs::path& folder) {
    fs::create_directories(folder);
    const fs::path copy = folder / "keyloom";
    fs::copy_file(KEYLOOM_BINARY, copy, fs::copy_options::overwrite_existing);
    return copy;
  }

  fs::path dir_;
};

// The banner as the version values of resources/VersionInfo.cmake make it.
std::string ExpectedHeader() {
  return std::string("KEYLOOM v") + KEYLOOM_EXPECTED_THREE_PART_VERSION + " x86 (27 Aug 2023) - " +
         KEYLOOM_EXPECTED_DESCRIPTION + "\n" + "Copyright " + KEYLOOM_EXPECTED_COPYRIGHT + "\n" +
         KEYLOOM_EXPECTED_COMMENTS + "\n\n";
}

TEST_F(Binary, PrintsTheBannerFromItsOwnVersionSection) {
  const Outcome info = Run(KEYLOOM_BINARY, "-info");
  EXPECT_EQ(info.exit_code, 99);
  EXPECT_EQ(info.err, "");
  EXPECT_EQ(info.out, ExpectedHeader() + "keyloom v" + KEYLOOM_EXPECTED_FILE_VERSION +
                          " x86 was compiled on 27 Aug 2023 @ 17:00:00" + ToolchainText().Bytes() +
                          "\n\n");

  const Outcome run = Run(KEYLOOM_BINARY);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.substr(0, ExpectedHeader().size()), ExpectedHeader());
}

TEST_F(Binary, StartedFromAPathLongerThan255CharactersCannotFindItself) {
  fs::path folder = dir_;
  while (folder.string().size() < 300) folder /= std::string(40, 'd');
  const fs::path copy = CopyOfProgram(folder);
  const std::string cut = copy.string().substr(0, 255);

  const Outcome run = Run(copy);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "File does not exist: " + cut + "\n");
  // The run goes on: an empty header block, then the report.
  EXPECT_EQ(run.out.rfind(" x86 (27 Aug 2023) - \n\n\n\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("SHA1"), std::string::npos);
}

TEST_F(Binary, CutsALongPathOnlyBetweenCharacters) {
  // A folder of plain letters, then one of two-byte letters that reaches beyond byte 255,
  // laid out so that bytes 254 and 255 are the two halves of one letter.
  const std::size_t plain = (dir_.string().size() + 1) % 2 == 0 ? 101 : 100;
  std::string accented;
  for (int i = 0; i < 60; ++i) accented += "\xC3\xA9";
  const fs::path folder = dir_ / std::string(plain, 'd') / accented;
  const fs::path copy = CopyOfProgram(folder);
  const std::string path = copy.string();
  std::size_t cut = 255;
  while ((static_cast<unsigned char>(path[cut]) & 0xC0) == 0x80) --cut;
  ASSERT_LT(cut, 255u) << "the folder names must put byte 255 inside a letter";

  const Outcome run = Run(copy);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "File does not exist: " + path.substr(0, cut) + "\n");
}

// Copies the program without its version section into `folder`.
class StrippedBinary : public Binary {
 protected:
  fs::path StrippedCopy() {
    const fs::path copy = CopyOfProgram(dir_ / "stripped");
    const std::string command = std::string(KEYLOOM_OBJCOPY) +
                                " --remove-section=.keyloom.version " + Quoted(copy.string());
    EXPECT_EQ(std::system(command.c_str()), 0);
    return copy;
  }
};

TEST_F(StrippedBinary, WithStandardErrorClosedStillPrintsThePasswords) {
  const Outcome run = Run(StrippedCopy(), "20", "LC_ALL=C.UTF-8", true);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out.rfind(" x86 (27 Aug 2023) - \n\n\n\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("\n 32-bit GUID........ ["), std::string::npos) << run.out;
}

TEST_F(StrippedBinary, ReportsTheFileAndGoesOn) {
  const fs::path copy = StrippedCopy();

  const Outcome run = Run(copy);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "Error obtaining version info from file: " + copy.string() + "\n");
  EXPECT_EQ(run.out.rfind(" x86 (27 Aug 2023) - \n\n\n\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("SHA1"), std::string::npos);

  // On a help path the help's exit code replaces 1; the program name is still known.
  const Outcome help = Run(copy, "-?");
  EXPECT_EQ(help.exit_code, 99);
  EXPECT_EQ(help.err, "Error obtaining version info from file: " + copy.string() + "\n");
  EXPECT_NE(help.out.find("\n KEYLOOM [length] [options]\n"), std::string::npos);
}

// Each text reaches the output in the character set of LC_CTYPE, whatever set it came in.
TEST_F(Binary, WritesEveryTextInTheConsolesCharacterSet) {
  struct Case {
    const char* env;
    const char* locale_needed;
    std::string expected;
  };
  const Case cases[] = {
      // Month names come in LC_TIME's set.
      {"LANG=C.UTF-8 LC_TIME=fr_FR.ISO-8859-1", "fr_FR.ISO-8859-1", "(27 ao\xC3\xBBt 2023)"},
      {"LANG=fr_FR.ISO-8859-1 LC_TIME=fr_FR.UTF-8", "fr_FR.ISO-8859-1", "(27 ao\xFBt 2023)"},
      // Sets without a number of their own still convert through the C library.
      {"LANG=zh_CN.GB18030", "zh_CN.GB18030", "Copyright \x81\x30\x84\x38 "},
      {"LANG=cy_GB.ISO-8859-14", "cy_GB.ISO-8859-14", "Copyright \xA9 "},
      {"LANG=C", "C", "Copyright \xC2\xA9 "},
  };
  for (const Case& c : cases) {
    const locale_t available = ::newlocale(LC_ALL_MASK, c.locale_needed, locale_t{});
    if (available == locale_t{}) {
      ADD_FAILURE() << "locale " << c.locale_needed << " is not installed (Debian: locales-all)";
      continue;
    }
    ::freelocale(available);
    const Outcome run = Run(KEYLOOM_BINARY, "-info", c.env);
    EXPECT_EQ(run.exit_code, 99) << c.env;
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << c.env << "\n" << run.out;
  }
}

}  // namespace
}  // namespace keyloom
