// What only Windows does to the real program: the code page of a console of its own, and
// characters of the ANSI page in its arguments.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "bytestring/ByteString.h"
#include "digest/HashText.h"
#include "tests/endtoend/ProgramPlatform.h"
#include "tests/support/TestPaths.h"

namespace keyloom {
namespace {

using testing::ExpectedHeader;
using testing::KeyloomBinaryPath;
using testing::Outcome;
using testing::RunPlain;

// With a console of its own the program writes in the console's output page, which a new
// console takes from the OEM page; without one, in the ANSI page.
TEST(WindowsProgram, WritesInTheConsolesOutputPage) {
  testing::FakePlatform code_pages;
  testing::ActAsTheProgramsPlatform(code_pages);
  const Outcome detached = RunPlain(KeyloomBinaryPath(), {"-info"});
  EXPECT_EQ(detached.out.substr(0, ExpectedHeader().size()), ExpectedHeader());

  const Outcome console = RunPlain(KeyloomBinaryPath(), {"-info"}, {.own_console = true});
  const std::string in_oem_page = ExpectedHeader(static_cast<CodePage>(::GetOEMCP()));
  EXPECT_EQ(console.out.substr(0, in_oem_page.size()), in_oem_page);
  EXPECT_EQ(console.exit_code, 99);
}

// Under Windows-1252 an e acute and a euro sign given to -u stand whole in the custom
// password, in the ANSI page's own bytes, and its hash is that of its UTF-8 form.
TEST(WindowsProgram, CustomPasswordsHoldCharactersOfTheAnsiPage) {
  if (::GetACP() != 1252) GTEST_SKIP() << "needs the ANSI code page 1252";
  const Outcome run = RunPlain(KeyloomBinaryPath(), {"300", "-q", "-c", "-u", "\xE9\x80#"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  // "300  SHA1  [hash] password"
  const std::size_t open = run.out.find('[');
  const std::size_t close = run.out.find("] ");
  ASSERT_NE(close, std::string::npos) << run.out;
  ASSERT_EQ(run.out.back(), '\n');
  const std::string password = run.out.substr(close + 2, run.out.size() - close - 3);
  std::string utf8;
  int e_acute = 0;
  int euro = 0;
  for (char ch : password) {
    if (ch == '\xE9') {
      utf8 += "\xC3\xA9";
      ++e_acute;
    } else if (ch == '\x80') {
      utf8 += "\xE2\x82\xAC";
      ++euro;
    } else {
      EXPECT_TRUE(ch == '#' || std::isalnum(static_cast<unsigned char>(ch)) != 0) << ch;
      utf8 += ch;
    }
  }
  EXPECT_EQ(password.size(), 300u);
  EXPECT_GT(e_acute, 0);
  EXPECT_GT(euro, 0);
  EXPECT_EQ(run.out.substr(open, close + 1 - open),
            MakeHashText(ByteString(utf8, kUtf8CodePage), "SHA1").Bytes());
}

}  // namespace
}  // namespace keyloom
