// What only the ELF reader has to get right, beyond the conformance suite of every reader:
// files of other classes and byte orders, and files cut short inside their headers.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "buildinfo/BuildInfo.h"
#include "platform/posix/ElfVersionInfo.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/TestPaths.h"

namespace keyloom {
namespace {

using testing::FakePlatform;
using testing::FixturePath;

#if KEYLOOM_HAVE_OTHER_LAYOUTS
// The same block in ELF files of other classes and byte orders.
class OtherLayouts : public ::testing::TestWithParam<const char*> {};

TEST_P(OtherLayouts, ReadTheSameTable) {
  FakePlatform platform;
  platform.use_real_files = true;
  platform.version_reader = [] { return MakeElfVersionInfo(ByteString()); };
  TFileVersionInfoRec info;
  const std::string file = FixturePath(std::string("two-tables-") + GetParam() + ".o");
  ReadBuildInfo(platform, ByteString(file, kAnsiCodePage), info);
  EXPECT_TRUE(info.Loaded) << platform.Err();
  EXPECT_EQ(info.FileDescription.Bytes(), "Zweite Tabelle");
  EXPECT_EQ(info.CompanyName.Bytes(), "Fixture AG");
  EXPECT_EQ(info.ProgramNameVersion.Bytes(),
            "TWO-TABLES-" + UpperAscii(ByteString(GetParam())).Bytes() + " v3.1.4");
}

INSTANTIATE_TEST_SUITE_P(Layouts, OtherLayouts,
                         ::testing::Values("elf32-i386", "elf32-big", "elf64-big"));
#endif

TEST(ElfVersionInfo, RefusesAFileCutShortInsideItsHeaders) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("keyloom_elf_cut_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ifstream whole(FixturePath("two-tables.elf"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(whole)), {});
  ASSERT_FALSE(bytes.empty());
  for (std::size_t size : {std::size_t{0}, std::size_t{10}, std::size_t{40}, std::size_t{64},
                           bytes.size() / 2, bytes.size() - 1}) {
    const std::filesystem::path cut = dir / ("cut-" + std::to_string(size));
    std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
    auto reader = MakeElfVersionInfo(ByteString());
    reader->SetFileName(ByteString(cut.string(), kAnsiCodePage));
    EXPECT_THROW(reader->ReadFileInfo(), EVersionInfoError) << size;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace keyloom
