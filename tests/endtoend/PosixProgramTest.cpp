// What only a POSIX system does to the real program: a reader that goes away, an address-space
// limit, file names in UTF-8, and the locale's character sets.
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "buildinfo/BuildConstants.h"
#include "bytestring/ByteString.h"
#include "digest/HashText.h"
#include "platform/posix/PosixCodePages.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Emulation.h"
#include "tests/support/TestPaths.h"

namespace keyloom {
namespace {

namespace fs = std::filesystem;

using testing::ChildResult;
using testing::EmulatorCommand;
using testing::KeyloomBinaryPath;
using testing::RunChild;
using testing::UnderEmulation;

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The real program's path for a command that another program runs, with the emulator before
// it under emulation.
std::vector<std::string> ProgramCommand() {
  std::vector<std::string> command = EmulatorCommand();
  command.push_back(KeyloomBinaryPath());
  return command;
}

// The same as one word of a shell command.
std::string QuotedProgramCommand() {
  std::string text;
  for (const std::string& word : ProgramCommand()) {
    if (!text.empty()) text += ' ';
    text += Quoted(word);
  }
  return text;
}

// `bytes` converted from one set to another by the C library, or nothing when any byte does
// not convert.
std::optional<std::string> Converted(const std::string& bytes, const char* from, const char* to) {
  const iconv_t cd = ::iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(bytes.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  char* dst = out.data();
  std::size_t dst_left = out.size();
  const std::size_t rc = ::iconv(cd, &in, &in_left, &dst, &dst_left);
  ::iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1) || in_left != 0) return std::nullopt;
  out.resize(out.size() - dst_left);
  return out;
}

bool LocaleInstalled(const char* name) {
  const locale_t available = ::newlocale(LC_ALL_MASK, name, locale_t{});
  if (available == locale_t{}) return false;
  ::freelocale(available);
  return true;
}

// In a new process-id namespace the program is process 1 every time, as in many containers:
// the default run then gives one output only, while -R gives a fresh one every run.
TEST(PosixProgram, UnderOneProcessIdOnlySystemRandomRunsDiffer) {
  const std::string unshare = "/usr/bin/unshare";
  if (::access(unshare.c_str(), X_OK) != 0) GTEST_SKIP() << "needs unshare (util-linux)";
  auto as_process_one = [&](const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--pid", "--fork"};
    const std::vector<std::string> program = ProgramCommand();
    args.insert(args.end(), program.begin(), program.end());
    args.insert(args.end(), {"20", "-q", "-c", "-p"});
    args.insert(args.end(), extra.begin(), extra.end());
    return RunChild(unshare, args);
  };
  const ChildResult probe = as_process_one({});
  if (probe.exit_code != 0) {
    GTEST_SKIP() << "no new process-id namespace here (needs CAP_SYS_ADMIN): " << probe.err;
  }
  EXPECT_EQ(as_process_one({}).out, probe.out);
  const ChildResult first = as_process_one({"-R"});
  const ChildResult second = as_process_one({"-R"});
  ASSERT_EQ(first.exit_code, 0) << first.err;
  EXPECT_EQ(first.out.size(), 21u);
  EXPECT_NE(first.out, second.out);
  EXPECT_NE(first.out, probe.out);
}

TEST(PosixProgram, ClosedPipeEndsQuietly) {
  // A reader that goes away early: the default SIGPIPE ends the program without a report.
  const ChildResult shell =
      RunChild("/bin/sh", {"-c", QuotedProgramCommand() + " 4096 -f | head -c 1 >/dev/null"});
  EXPECT_EQ(shell.exit_code, 0);
  EXPECT_EQ(shell.err, "") << "nothing on standard error";
}

#if defined(__SANITIZE_ADDRESS__)
#define KEYLOOM_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEYLOOM_UNDER_ASAN 1
#endif
#endif

// Exhausted memory ends the run with the report and 217, never with an abort: a large run is
// tried under address-space limits from the least a small run needs upwards, so that memory
// runs out at many different places.
TEST(PosixProgram, ExhaustedMemoryEndsWithTheReportAndWhereItArose) {
#ifdef KEYLOOM_UNDER_ASAN
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here allows";
#endif
  if (UnderEmulation()) {
    GTEST_SKIP() << "the emulator reserves the whole address space of the emulated program "
                    "for itself, more than any limit here allows";
  }
  const std::string prlimit = "/usr/bin/prlimit";
  if (::access(prlimit.c_str(), X_OK) != 0) GTEST_SKIP() << "needs prlimit (util-linux)";
  const auto run_limited = [&](long limit, std::vector<std::string> args) {
    args.insert(args.begin(), {"--as=" + std::to_string(limit), "--", KeyloomBinaryPath()});
    return RunChild(prlimit, args);
  };
  // The small run gets the large run's long argument too (it ignores it): the arguments take
  // address space before the program starts, and below what the C library's own start-up
  // needs no program could report anything.
  const std::string long_argument(60000, 'a');
  long floor = 0;
  for (long limit = 1'000'000; limit <= 32'000'000 && floor == 0; limit += 100'000) {
    if (run_limited(limit, {"-q", "-s", "-p", long_argument}).exit_code == 0) floor = limit;
  }
  ASSERT_GT(floor, 0) << "no limit let a small run finish";

  int reports = 0;
  for (long limit = floor; limit <= floor + 3'000'000; limit += 100'000) {
    const ChildResult run = run_limited(limit, {"4096", "-f", "-u", long_argument});
    if (run.exit_code == 0) continue;
    ++reports;
    EXPECT_EQ(run.exit_code, 217) << "limit " << limit << ": " << run.err;
    EXPECT_EQ(run.err.rfind("An unhandled exception occurred at $", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find("$0000000000000000:"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(":\nEOutOfMemory: Out of memory\n  $"), std::string::npos) << run.err;
  }
  EXPECT_GT(reports, 0) << "memory never ran out between " << floor << " and " << floor + 3'000'000;
}

TEST(PosixProgram, CutsALongPathOnlyBetweenCharacters) {
  fs::path dir = fs::temp_directory_path() / ("keyloom_cut_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  dir = fs::canonical(dir);
  // A folder of plain letters, then one of two-byte letters from byte 200 to beyond byte 255,
  // so that bytes 254 and 255 are the two halves of one letter.
  ASSERT_LT(dir.string().size(), 150u);
  const std::size_t plain = 200 - 2 - dir.string().size();
  std::string accented;
  for (int i = 0; i < 60; ++i) accented += "\xC3\xA9";
  const fs::path folder = dir / std::string(plain, 'd') / accented;
  fs::create_directories(folder);
  const fs::path copy = folder / "keyloom";
  fs::copy_file(KeyloomBinaryPath(), copy);
  const std::string path = copy.string();
  std::size_t cut = 255;
  while ((static_cast<unsigned char>(path[cut]) & 0xC0) == 0x80) --cut;
  ASSERT_LT(cut, 255u) << "the folder names must put byte 255 inside a letter";

  const ChildResult run = RunChild(path, {}, {.environment = {"LC_ALL=C.UTF-8"}});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "File does not exist: " + path.substr(0, cut) + "\n");
  fs::remove_all(dir);
}

// This build's date as the banner shows it, with the month's abbreviation in `locale`, read
// from the C library; empty when the locale is not installed.
std::string DateIn(const char* locale) {
  const locale_t loc = ::newlocale(LC_ALL_MASK, locale, locale_t{});
  if (loc == locale_t{}) return "";
  const std::string date = kBuildDate;  // yyyy/mm/dd
  std::string text = "(";
  text.append(date, 8, 2).append(" ");
  text.append(::nl_langinfo_l(ABMON_1 + std::stoi(date.substr(5, 2)) - 1, loc));
  text.append(" ").append(date, 0, 4).append(")");
  ::freelocale(loc);
  return text;
}

// Each text reaches the output in the character set of LC_CTYPE, whatever set it came in.
TEST(PosixProgram, WritesEveryTextInTheConsolesCharacterSet) {
  KEYLOOM_SKIP_WITHOUT_CONVERSION();
  struct Case {
    std::vector<std::string> env;
    const char* locale_needed;
    std::string expected;
  };
  const std::string french = DateIn("fr_FR.UTF-8"), english = DateIn("C.UTF-8");
  const std::string french_latin1 = DateIn("fr_FR.ISO-8859-1");
  const Case cases[] = {
      // The locale is the first of LC_ALL, the category's variable and LANG that is set and
      // not empty; one that is not installed gives the English names.
      {{"LANG=fr_FR.UTF-8"}, "fr_FR.UTF-8", french},
      {{"LC_ALL=", "LANG=C.UTF-8", "LC_TIME=fr_FR.UTF-8"}, "fr_FR.UTF-8", french},
      {{"LC_ALL=C.UTF-8", "LC_TIME=fr_FR.UTF-8"}, "C.UTF-8", english},
      {{"LANG=C.UTF-8", "LC_TIME=xx_YY.UTF-8"}, "C.UTF-8", english},
      // Month names come in LC_TIME's set.
      {{"LANG=C.UTF-8", "LC_TIME=fr_FR.ISO-8859-1"}, "fr_FR.ISO-8859-1", french},
      {{"LANG=fr_FR.ISO-8859-1", "LC_TIME=fr_FR.UTF-8"}, "fr_FR.ISO-8859-1", french_latin1},
      // Sets without a number of their own still convert through the C library.
      {{"LANG=zh_CN.GB18030"}, "zh_CN.GB18030", "Copyright \x81\x30\x84\x38 "},
      {{"LANG=cy_GB.ISO-8859-14"}, "cy_GB.ISO-8859-14", "Copyright \xA9 "},
      {{"LANG=C"}, "C", "Copyright \xC2\xA9 "},
  };
  for (const Case& c : cases) {
    const locale_t available = ::newlocale(LC_ALL_MASK, c.locale_needed, locale_t{});
    if (available == locale_t{}) {
      ADD_FAILURE() << "locale " << c.locale_needed << " is not installed (Debian: locales-all)";
      continue;
    }
    ::freelocale(available);
    const ChildResult run = RunChild(KeyloomBinaryPath(), {"-info"}, {.environment = c.env});
    EXPECT_EQ(run.exit_code, 99) << c.env.front();
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << c.env.front() << "\n" << run.out;
  }
}

// A custom password holds whole characters of the locale's set, one to four bytes each, and
// its printed hash is that of its UTF-8 form.
TEST(PosixProgram, CustomPasswordsHoldWholeCharactersOfTheLocalesSet) {
  KEYLOOM_SKIP_WITHOUT_CONVERSION();
  struct Case {
    const char* locale;
    const char* charset;
    std::vector<std::string> characters;  // in UTF-8
  };
  const Case cases[] = {
      {"C.UTF-8", "UTF-8", {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "#"}},
      {"de_DE", "ISO-8859-1", {"\xC3\xA9", "\xC2\xA4", "#"}},
      // Hiragana a, half-width katakana a and e acute: two, two and three bytes.
      {"ja_JP.EUC-JP", "EUC-JP", {"\xE3\x81\x82", "\xEF\xBD\xB1", "\xC3\xA9", "#"}},
      // E acute in two bytes, the grinning face in four.
      {"zh_CN.GB18030", "GB18030", {"\xC3\xA9", "\xF0\x9F\x98\x80", "#"}},
      // GB2312 (EUC-CN), not GBK: two hanzi and the Greek alpha, two bytes each.
      {"zh_CN", "GB2312", {"\xE5\x95\x8A", "\xE4\xB8\xAD", "\xCE\xB1", "#"}},
      {"zh_SG", "GB2312", {"\xE5\x95\x8A", "\xE4\xB8\xAD", "#"}},
  };
  for (const Case& c : cases) {
    if (!LocaleInstalled(c.locale)) {
      ADD_FAILURE() << "locale " << c.locale << " is not installed (Debian: locales-all)";
      continue;
    }
    std::string set_utf8;
    for (const std::string& ch : c.characters) set_utf8 += ch;
    const std::optional<std::string> set = Converted(set_utf8, "UTF-8", c.charset);
    ASSERT_TRUE(set) << c.charset;
    const ChildResult run = RunChild(KeyloomBinaryPath(), {"300", "-q", "-c", "-u", *set},
                                     {.environment = {std::string("LC_ALL=") + c.locale}});
    EXPECT_EQ(run.exit_code, 0) << c.locale;
    EXPECT_EQ(run.err, "") << c.locale;
    // "300  SHA1  [hash] password"
    const std::size_t open = run.out.find('[');
    const std::size_t close = run.out.find("] ");
    ASSERT_NE(open, std::string::npos) << run.out;
    ASSERT_NE(close, std::string::npos) << run.out;
    ASSERT_EQ(run.out.back(), '\n');
    const std::string password = run.out.substr(close + 2, run.out.size() - close - 3);
    const std::optional<std::string> utf8 = Converted(password, c.charset, "UTF-8");
    ASSERT_TRUE(utf8) << c.locale << ": the password does not decode: " << password;
    EXPECT_EQ(run.out.substr(open, close + 1 - open),
              MakeHashText(ByteString(*utf8, kUtf8CodePage), "SHA1").Bytes())
        << c.locale;
    // Every character is a letter, a digit or one of the set; 300 draws choose the set's.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < utf8->size();) {
      const auto lead = static_cast<unsigned char>((*utf8)[i]);
      const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      const std::string ch = utf8->substr(i, length);
      const bool alnum = length == 1 && std::isalnum(lead) != 0;
      EXPECT_TRUE(alnum ||
                  std::find(c.characters.begin(), c.characters.end(), ch) != c.characters.end())
          << c.locale << ": " << ch;
      if (!alnum) seen.insert(ch);
      i += length;
    }
    EXPECT_EQ(seen.size(), c.characters.size()) << c.locale;
  }
}

// Bytes that begin no character of GB2312, GBK's pairs beyond it among them, are single
// choices: each stands alone in the password and counts as U+FFFD in its hash.
TEST(PosixProgram, BytesOutsideGb2312AreSingleChoices) {
  KEYLOOM_SKIP_WITHOUT_CONVERSION();
  KEYLOOM_SKIP_WITHOUT_LOCALES();
  if (!LocaleInstalled("zh_CN")) FAIL() << "locale zh_CN is not installed (Debian: locales-all)";
  for (const std::string set : {"\x81\x40", "\x80\x81\x82"}) {
    const ChildResult run = RunChild(KeyloomBinaryPath(), {"400", "-q", "-c", "-u", set},
                                     {.environment = {"LC_ALL=zh_CN"}});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // "400  SHA1  [hash] password\n"
    const std::size_t close = run.out.find("] ");
    ASSERT_NE(close, std::string::npos) << run.out;
    const std::string password = run.out.substr(close + 2, run.out.size() - close - 3);
    EXPECT_EQ(password.size(), 400u);
    std::string utf8;
    for (char c : password)
      utf8 += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : "\xEF\xBF\xBD";
    EXPECT_NE(utf8, password) << "400 draws choose the set's bytes";
    EXPECT_EQ(run.out.substr(run.out.find('['), close + 1 - run.out.find('[')),
              MakeHashText(ByteString(utf8, kUtf8CodePage), "SHA1").Bytes());
  }
}

// The folders the C library loads its conversion modules from, where they exist.
std::vector<std::string> ConversionModuleFolders() {
  std::vector<std::string> folders;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/usr/lib", error)) {
    if (fs::is_directory(entry.path() / "gconv", error)) folders.push_back(entry.path() / "gconv");
  }
  for (const char* folder : {"/usr/lib/gconv", "/usr/lib64/gconv"}) {
    if (fs::is_directory(folder, error)) folders.emplace_back(folder);
  }
  return folders;
}

// The locales of `locale -a` with the character set each has.
std::vector<std::pair<std::string, std::string>> InstalledLocales() {
  std::vector<std::pair<std::string, std::string>> locales;
  const ChildResult listed =
      RunChild("/bin/sh", {"-c", "locale -a"}, {.environment = {"LC_ALL=C", "PATH=/usr/bin:/bin"}});
  std::size_t start = 0;
  while (start < listed.out.size()) {
    std::size_t end = listed.out.find('\n', start);
    if (end == std::string::npos) end = listed.out.size();
    const std::string name = listed.out.substr(start, end - start);
    start = end + 1;
    const locale_t loc = ::newlocale(LC_ALL_MASK, name.c_str(), locale_t{});
    if (loc == locale_t{}) continue;
    locales.emplace_back(name, ::nl_langinfo_l(CODESET, loc));
    ::freelocale(loc);
  }
  return locales;
}

// With the C library's conversion modules hidden, as in a container without them, every name
// `locale -a` lists for a set other than UTF-8 gives its text beyond ASCII as "?" and the one
// line that says so; a locale's name that spells its set otherwise than the locale does
// (ja_JP.eucjp for EUC-JP) then cannot be loaded, and still counts.
TEST(PosixProgram, HiddenConversionModulesGiveTheNoticeForEveryLocale) {
  KEYLOOM_SKIP_WITHOUT_CONVERSION();
  KEYLOOM_SKIP_WITHOUT_LOCALES();
  const std::string unshare = "/usr/bin/unshare";
  if (::access(unshare.c_str(), X_OK) != 0) GTEST_SKIP() << "needs unshare (util-linux)";
  const std::vector<std::string> folders = ConversionModuleFolders();
  if (folders.empty()) GTEST_SKIP() << "no folder of conversion modules found under /usr/lib";
  std::vector<std::pair<std::string, std::string>> locales;
  for (const auto& [name, charset] : InstalledLocales()) {
    const std::string normalized = NormalizedCharsetName(charset);
    if (normalized != "utf8" && normalized != "ansix341968") locales.emplace_back(name, charset);
  }
  ASSERT_GT(locales.size(), 10u) << "the locales of other character sets (Debian: locales-all)";
  locales.emplace_back("C.UTF-8", "");
  locales.emplace_back("fr_FR.utf8", "");

  // An empty folder to hide the modules behind, and one for each run's output.
  const fs::path work =
      fs::temp_directory_path() / ("keyloom_no_gconv_" + std::to_string(::getpid()));
  fs::create_directories(work / "empty");
  fs::create_directories(work / "run");
  std::string script = "set -e\n";
  for (const std::string& folder : folders) {
    script += "mount --bind " + Quoted((work / "empty").string()) + " " + Quoted(folder) + "\n";
  }
  const std::string run_folder = Quoted((work / "run").string());
  script +=
      "set +e\nfor l; do\n"
      "  LC_ALL=$l " +
      QuotedProgramCommand() + " 12 >" + run_folder + "/out 2>" + run_folder +
      "/err\n"
      "  rc=$?\n"
      "  printf '%s|%s|%s|%s\\n' \"$l\" $rc \"$(sed -n 2p " +
      run_folder + "/out)\" \"$(cat " + run_folder +
      "/err)\"\n"
      "done\n";
  std::vector<std::string> args = {"-m", "/bin/sh", "-c", script, "sh"};
  for (const auto& locale : locales) args.push_back(locale.first);
  const ChildResult run = RunChild(unshare, args, {.environment = {"PATH=/usr/bin:/bin"}});
  fs::remove_all(work);
  if (run.exit_code != 0)
    GTEST_SKIP() << "no mount namespace here (needs CAP_SYS_ADMIN): " << run.err;

  std::size_t start = 0;
  for (const auto& [name, charset] : locales) {
    const std::size_t end = run.out.find('\n', start);
    ASSERT_NE(end, std::string::npos) << "no line for " << name << ":\n" << run.out;
    const std::string line = run.out.substr(start, end - start);
    start = end + 1;
    ASSERT_EQ(line.rfind(name + "|0|Copyright ", 0), 0u) << line;
    const std::string copyright_sign =
        line.substr(name.size() + 13, line.find(' ', name.size() + 13) - name.size() - 13);
    const std::string notice = line.substr(line.rfind('|') + 1);
    if (charset.empty()) {
      EXPECT_EQ(copyright_sign, "\xC2\xA9") << line;
      EXPECT_EQ(notice, "") << line;
      continue;
    }
    EXPECT_EQ(copyright_sign, "?") << line;
    const std::string before = "Conversion for the character set ";
    const std::string after = " is unavailable; characters beyond ASCII are written as ?";
    ASSERT_EQ(notice.rfind(before, 0), 0u) << line;
    ASSERT_GT(notice.size(), before.size() + after.size()) << line;
    EXPECT_EQ(notice.substr(notice.size() - after.size()), after) << line;
    EXPECT_EQ(NormalizedCharsetName(
                  notice.substr(before.size(), notice.size() - before.size() - after.size())),
              NormalizedCharsetName(charset))
        << line;
  }
}

// JSON output is ASCII whatever the set: with the conversion modules hidden, a run of ASCII
// texts under -j opens no conversion and so says nothing about one on standard error.
TEST(PosixProgram, JsonOfAsciiTextsNeedsNoConversion) {
  KEYLOOM_SKIP_WITHOUT_CONVERSION();
  KEYLOOM_SKIP_WITHOUT_LOCALES();
  const std::string unshare = "/usr/bin/unshare";
  if (::access(unshare.c_str(), X_OK) != 0) GTEST_SKIP() << "needs unshare (util-linux)";
  const std::vector<std::string> folders = ConversionModuleFolders();
  if (folders.empty()) GTEST_SKIP() << "no folder of conversion modules found under /usr/lib";
  if (!LocaleInstalled("de_DE")) FAIL() << "locale de_DE is not installed (Debian: locales-all)";
  const fs::path empty =
      fs::temp_directory_path() / ("keyloom_json_no_gconv_" + std::to_string(::getpid()));
  fs::create_directories(empty);
  std::string script = "set -e\n";
  for (const std::string& folder : folders) {
    script += "mount --bind " + Quoted(empty.string()) + " " + Quoted(folder) + "\n";
  }
  script +=
      "for l in de_DE ja_JP.eucjp; do LC_ALL=$l " + QuotedProgramCommand() + " 20 -j -v -w; done\n";
  const ChildResult run =
      RunChild(unshare, {"-m", "/bin/sh", "-c", script}, {.environment = {"PATH=/usr/bin:/bin"}});
  fs::remove_all(empty);
  if (run.exit_code != 0 && run.out.empty())
    GTEST_SKIP() << "no mount namespace here (needs CAP_SYS_ADMIN): " << run.err;
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind("{\"length\":20,", 0), 0u) << run.out;
}

// With the C library's conversion modules out of reach (too few file descriptors to load
// them), text beyond ASCII goes out as "?", ASCII as it is, and one line says so.
TEST(PosixProgram, AnUnavailableConversionLosesNoAscii) {
#ifdef KEYLOOM_UNDER_ASAN
  GTEST_SKIP() << "the sanitizers' run-time checks need descriptors of their own";
#endif
  if (UnderEmulation()) {
    GTEST_SKIP() << "the emulator needs descriptors of its own to load the program";
  }
  const std::string prlimit = "/usr/bin/prlimit";
  if (::access(prlimit.c_str(), X_OK) != 0) GTEST_SKIP() << "needs prlimit (util-linux)";
  if (!LocaleInstalled("de_DE")) {
    FAIL() << "locale de_DE is not installed (Debian: locales-all)";
  }
  // Descriptor 3 is the only one the program may open: enough to load itself and the
  // locale, one at a time, but not the conversion modules.
  const ChildResult run = RunChild("/bin/sh",
                                   {"-c", "exec 3>&- && exec " + prlimit + " --nofile=4 -- " +
                                              Quoted(KeyloomBinaryPath()) + " 20"},
                                   {.environment = {"LC_ALL=de_DE"}});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err,
            "Conversion for the character set ISO-8859-1 is unavailable; characters beyond ASCII "
            "are written as ?\n");
  EXPECT_EQ(run.out.rfind("KEYLOOM v" KEYLOOM_EXPECTED_THREE_PART_VERSION " ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find(" - " KEYLOOM_EXPECTED_DESCRIPTION "\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n" KEYLOOM_EXPECTED_COMMENTS "\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Copyright ? "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" Pwd Length......... 20\n"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace keyloom
