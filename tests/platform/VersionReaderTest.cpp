// The platform's reader of version information, through ReadBuildInfo and on its own, against
// fixture programs whose information comes from the same generator as the program's own: which
// string table it takes, how it refuses files without the information, what it makes of the
// entries, and the real program's values.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "buildinfo/BuildInfo.h"
#include "tests/support/Emulation.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/TestPaths.h"

#ifdef _WIN32
#include "platform/windows/WindowsVersionInfo.h"
#else
#include "platform/posix/ElfVersionInfo.h"
#endif

namespace keyloom {
namespace {

using testing::FakePlatform;
using testing::FixturePath;

// A reader of version information and the fixture programs made for it.
struct Reader {
  std::string name;
  std::function<std::unique_ptr<TFileVersionInfo>(const ByteString& own_path)> make;
  std::string suffix;  // of the fixture programs
};

#ifdef _WIN32
const Reader kReader{"WindowsVersionInfo", MakeWindowsVersionInfo, ".exe"};
#else
const Reader kReader{"ElfVersionInfo", MakeElfVersionInfo, ".elf"};
#endif

std::string Fixture(const std::string& name) {
  return FixturePath(name + kReader.suffix);
}

// A platform whose file test and reader are the real ones, for files other than its own.
void UseRealFiles(FakePlatform& platform) {
  platform.use_real_files = true;
  platform.version_reader = [] { return kReader.make(ByteString()); };
}

struct FixtureCase {
  const char* name;
  std::string file;  // a fixture program, or with `literal_file` any file of the fixture folder
  bool literal_file;
  const char* program_name;
  std::string program_name_version;
  std::string file_name_version;  // before the version, after the fixture's name
  const char* description;
  const char* copyright_line;
  const char* comments;
  bool loaded;
  const char* error;  // the standard-error line before the path, or ""
};

std::string Accented(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "\xC3\xA9";
  return text;
}

// U+1F511, two UTF-16 units, four bytes in UTF-8.
constexpr const char* kKeyCharacter = "\xF0\x9F\x94\x91";

// "comments=", 244 accented letters and the pair make 255 UTF-16 units (but 253 characters
// and 501 bytes in UTF-8): the whole pair stays.
const std::string kLongAccented = Accented(244) + kKeyCharacter;

constexpr const char* kNotReadable = "Error obtaining version info from file: ";
constexpr const char* kMissing = "File does not exist: ";

void PrintTo(const Reader& reader, std::ostream* os) {
  *os << reader.name;
}
void PrintTo(const FixtureCase& c, std::ostream* os) {
  *os << c.name;
}

class Fixtures : public ::testing::TestWithParam<std::tuple<Reader, FixtureCase>> {};

// Texts arrive in the ANSI page, here UTF-8, so that they read as the values were written.
TEST_P(Fixtures, GiveTheFieldsAndFailures) {
  const FixtureCase& c = std::get<1>(GetParam());
  FakePlatform platform;
  UseRealFiles(platform);
  const std::string path = c.literal_file ? FixturePath(c.file) : Fixture(c.file);
  TFileVersionInfoRec info;
  const bool read = ReadBuildInfo(platform, ByteString(path, kAnsiCodePage), info);

  EXPECT_EQ(read, c.loaded);
  EXPECT_EQ(info.Loaded, c.loaded);
  EXPECT_EQ(info.ProgramName.Bytes(), c.program_name);
  EXPECT_EQ(info.ProgramNameVersion.Bytes(), c.program_name_version);
  const std::string file_name_version =
      c.file_name_version.empty() ? "" : c.file + kReader.suffix + c.file_name_version;
  EXPECT_EQ(info.FileNameVersion.Bytes(), file_name_version);
  EXPECT_EQ(info.FileDescription.Bytes(), c.description);
  EXPECT_EQ(info.CopyrightLine.Bytes(), c.copyright_line);
  EXPECT_EQ(info.Comments.Bytes(), c.comments);
  if (*c.error == '\0') {
    EXPECT_EQ(platform.Err(), "");
  } else {
    EXPECT_EQ(platform.Err(), std::string(c.error) + path + "\n");
  }
  EXPECT_EQ(platform.Out(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, Fixtures,
    ::testing::Combine(
        ::testing::Values(kReader),
        ::testing::Values(
            FixtureCase{"TranslationNamesTheSecondTable", "two-tables", false, "TWO-TABLES",
                        "TWO-TABLES v3.1.4", " v3.1.4.1", "Zweite Tabelle",
                        "Copyright \xC2\xA9 2024 Fixture", "Chosen by the translation", true, ""},
            FixtureCase{"NoTranslationTakesTheFirstTable", "first-table", false, "FIRST-TABLE",
                        "FIRST-TABLE v5.6.", " v5.6..", "Erste", "Copyright Fixture",
                        kLongAccented.c_str(), true, ""},
            FixtureCase{"UnmatchedFirstTranslationTakesTheFirstTable", "unmatched-translation",
                        false, "UNMATCHED-TRANSLATION", "UNMATCHED-TRANSLATION v6.0.0", " v6.0.0.0",
                        "Taken first", "Copyright ", "", true, ""},
            FixtureCase{"QuotesAndBackslashesSurviveTheBuild", "quoted", false, "QUOTED",
                        "QUOTED v1.2.3", " v1.2.3.4", "", "Copyright ",
                        "Say \"hi\" to C:\\Keyloom\\bin", true, ""},
            FixtureCase{"NoStringTable", "no-table", false, "NO-TABLE", "", "", "", "", "", false,
                        kNotReadable},
            FixtureCase{"NoVersionInformation", "no-version", false, "NO-VERSION", "", "", "", "",
                        "", false, kNotReadable},
            FixtureCase{"NotAProgram", "not-a-program.txt", true, "NOT-A-PROGRAM", "", "", "", "",
                        "", false, kNotReadable},
            FixtureCase{"ADirectory", ".", true, "", "", "", "", "", "", false, kMissing},
            FixtureCase{"AMissingFile", "missing", false, "", "", "", "", "", "", false,
                        kMissing})),
    [](const ::testing::TestParamInfo<std::tuple<Reader, FixtureCase>>& info) {
      return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
    });

TEST(VersionReader, DeliversTextsInTheAnsiCodePage) {
  KEYLOOM_SKIP_WITHOUT_CONVERSION();
  for (CodePage page : {28591, 1252}) {
    SCOPED_TRACE(page);
    FakePlatform platform;
    platform.UseCodePage(page);
    UseRealFiles(platform);
    TFileVersionInfoRec info;
    ReadBuildInfo(platform, ByteString(Fixture("two-tables"), kAnsiCodePage), info);
    ASSERT_TRUE(info.Loaded);
    EXPECT_EQ(info.CopyrightLine.Bytes(), "Copyright \xA9 2024 Fixture");

    // The cut comes before the conversion: 254 UTF-16 units, one byte each in these pages.
    ReadBuildInfo(platform, ByteString(Fixture("first-table"), kAnsiCodePage), info);
    ASSERT_TRUE(info.Loaded);
    EXPECT_EQ(info.CompanyName.Bytes(), std::string(242, '\xE9'));
  }
}

// Both readers count an entry in UTF-16 units, as the version resource does, and never keep
// half of a surrogate pair.
TEST(VersionReader, CutsAnEntryAt255Utf16UnitsAndNeverInsideAPair) {
  auto reader = kReader.make(ByteString());
  reader->SetFileName(ByteString(Fixture("first-table"), kAnsiCodePage));
  reader->ReadFileInfo();
  EXPECT_EQ(reader->Value("Comments").Bytes(), Accented(244) + kKeyCharacter)
      << "a pair that ends at unit 255 stays";
  EXPECT_EQ(reader->Value("CompanyName").Bytes(), Accented(242))
      << "a pair that would end at unit 256 goes whole";
}

TEST(VersionReader, LooksUpKeysWithoutRegardToCaseAndGivesNothingForAnAbsentKey) {
  auto reader = kReader.make(ByteString());
  reader->SetFileName(ByteString(Fixture("two-tables"), kAnsiCodePage));
  reader->ReadFileInfo();
  EXPECT_EQ(reader->Value("companyNAME").Bytes(), "Fixture AG");
  EXPECT_EQ(reader->Value("ProductName").Bytes(), "");
  EXPECT_EQ(reader->Value("").Bytes(), "");

  reader->SetFileName(ByteString(Fixture("quoted"), kAnsiCodePage));
  reader->ReadFileInfo();
  EXPECT_EQ(reader->Value("empty").Bytes(), "");
  EXPECT_EQ(reader->Value("FileVersion").Bytes(), "1.2.3.4");
  EXPECT_EQ(reader->Value("CompanyName").Bytes(), "") << "entries of another file stay behind";
}

TEST(VersionReader, ReadsTheRunningProgramsOwnInformationForItsOwnPath) {
  // The own path names no file at all: only the running program can answer.
  const ByteString own("/nowhere/keyloom-test");
  auto reader = kReader.make(own);
  reader->SetFileName(own);
  reader->ReadFileInfo();
  EXPECT_EQ(reader->Value("FileVersion").Bytes(), "0.0.7.0");
  EXPECT_EQ(reader->Value("FileDescription").Bytes(), "The test program's own");

  // Any other path is a file to read, this one missing.
  reader->SetFileName(ByteString("/nowhere/other"));
  EXPECT_THROW(reader->ReadFileInfo(), EVersionInfoError);
}

TEST(VersionReader, TheRealProgramCarriesTheVersionValues) {
  FakePlatform platform;
  UseRealFiles(platform);
  TFileVersionInfoRec info;
  ReadBuildInfo(platform, ByteString(testing::KeyloomBinaryPath(), kAnsiCodePage), info);
  ASSERT_TRUE(info.Loaded) << platform.Err();
  const std::string file_name = testing::ProgramFileName("keyloom");
  EXPECT_EQ(info.FileName.Bytes(), file_name);
  EXPECT_EQ(info.ProgramName.Bytes(), "KEYLOOM");
  EXPECT_EQ(info.FileExt.Bytes(), file_name.substr(7));
  EXPECT_EQ(info.ProgramNameVersion.Bytes(),
            std::string("KEYLOOM v") + KEYLOOM_EXPECTED_THREE_PART_VERSION);
  EXPECT_EQ(info.FileNameVersion.Bytes(), file_name + " v" + KEYLOOM_EXPECTED_FILE_VERSION);
  EXPECT_EQ(info.FileDescription.Bytes(), KEYLOOM_EXPECTED_DESCRIPTION);
  EXPECT_EQ(info.CompanyName.Bytes(), KEYLOOM_EXPECTED_COMPANY);
  EXPECT_EQ(info.CopyrightLine.Bytes(), std::string("Copyright ") + KEYLOOM_EXPECTED_COPYRIGHT);
  EXPECT_EQ(info.Comments.Bytes(), KEYLOOM_EXPECTED_COMMENTS);
}

}  // namespace
}  // namespace keyloom
