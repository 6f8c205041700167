// Whole in-process runs with the options for scripts: many reports from one stream (-n:N), the
// refusal of a count, --help and --version; and the reports that show only some texts, which
// must print exactly what a run that makes every text in full prints.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "frontend/EntryPoint.h"
#include "frontend/Generate.h"
#include "frontend/JsonReport.h"
#include "frontend/Options.h"
#include "frontend/Report.h"
#include "generation/RandomSource.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/Reference.h"

namespace keyloom {
namespace {

using testing::FakePlatform;

struct RunOutcome {
  int exit_code;
  std::string out;
  std::string err;
};

RunOutcome RunOf(const std::vector<std::string>& args, std::uint32_t pid = 4242) {
  FakePlatform platform(args, pid);
  const int code = static_cast<int>(RunKeyloom(platform));
  return {code, platform.Out(), platform.Err()};
}

std::vector<std::string> With(std::vector<std::string> args, const std::string& more) {
  args.push_back(more);
  return args;
}

std::size_t Occurrences(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

class CountRefusals : public ::testing::TestWithParam<std::string> {};

// Each count that is no whole number from 1 to 100,000,000 ends the run as invalid parameters
// do, after one line that names it, and nothing is generated.
TEST_P(CountRefusals, NameTheValueThenShowTheHelp) {
  const RunOutcome run = RunOf({"20", "-c", "-n:" + GetParam(), "-q"});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.err, "Count \"" + GetParam() + "\" is not a whole number from 1 to 100000000\n");
  EXPECT_EQ(run.out, RunOf({"-?"}).out);
}

INSTANTIATE_TEST_SUITE_P(Values, CountRefusals,
                         ::testing::Values("0", "-1", "x", "", "99999999999", "1.5", "100000001",
                                           "+5", " 5", "5x"));

TEST(Count, TakesEveryWholeNumberInItsRange) {
  for (const char* count : {"1", "100000000", "007"}) {
    FakePlatform platform({"20", "-n:" + std::string(count), "-g"});
    // Only the option loop: a hundred million reports are not printed here.
    std::vector<ByteString> arguments;
    for (const std::string& a : platform.args) arguments.emplace_back(a, kAnsiCodePage);
    const ParsedArguments parsed = ParseArguments(arguments);
    EXPECT_EQ(parsed.stop, OptionStop::None) << count;
    EXPECT_EQ(parsed.settings.ReportCount, std::stoul(count)) << count;
  }
  EXPECT_EQ(RunOf({"20", "/N:2", "-n:3", "-q", "-c"}).out, RunOf({"20", "-n:3", "-q", "-c"}).out);
}

class FirstReport : public ::testing::TestWithParam<std::vector<std::string>> {};

// Report 1 of many is the single run's report, banner and length notice included, and they
// appear once.
TEST_P(FirstReport, IsTheSingleRun) {
  const RunOutcome single = RunOf(GetParam());
  const RunOutcome three = RunOf(With(GetParam(), "-n:3"));
  EXPECT_EQ(three.exit_code, single.exit_code);
  EXPECT_EQ(three.out.substr(0, single.out.size()), single.out);
  EXPECT_EQ(Occurrences(three.out, " * Valid password length"),
            Occurrences(single.out, " * Valid password length"));
  EXPECT_EQ(Occurrences(three.out, "Made for tests"), Occurrences(single.out, "Made for tests"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, FirstReport,
                         ::testing::Values(std::vector<std::string>{"16"},
                                           std::vector<std::string>{"-s"},
                                           std::vector<std::string>{"20", "-q", "-c", "-p"},
                                           std::vector<std::string>{"12", "-o", "-$:md5"},
                                           std::vector<std::string>{"9", "-v", "-u", "ab#"},
                                           std::vector<std::string>{"30", "-g", "-x", "abc"},
                                           std::vector<std::string>{"3", "-f", "-e"}));

// The reports follow one another in the stream: every text consumes its words, the GUID's
// 4,096 included, also where it is not shown. Layouts of several lines have an empty line
// between reports, one-line layouts nothing.
TEST(Count, ReportsFollowTheReferenceGenerator) {
  testing::ReferenceDraws simple_ref(4242);
  std::string simple_lines;
  testing::ReferenceDraws complex_ref(4242);
  std::string complex_lines;
  for (int report = 0; report < 3; ++report) {
    const std::string simple = simple_ref.SimplePassword(14);
    simple_ref.ComplexPassword(14);  // strong
    simple_ref.ComplexPassword(14);  // complex
    for (int i = 0; i < 4096; ++i) simple_ref.Word();
    if (report > 0) simple_lines += "\n";
    std::string lower = simple, upper = simple;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    simple_lines += simple + "\n" + lower + "\n" + upper + "\n";

    complex_ref.SimplePassword(21);
    complex_ref.ComplexPassword(21);  // strong
    complex_lines += complex_ref.ComplexPassword(21) + "\n";
    for (int i = 0; i < 4096; ++i) complex_ref.Word();
  }
  EXPECT_EQ(RunOf({"14", "-q", "-s", "-p", "-n:3"}).out, simple_lines);
  EXPECT_EQ(RunOf({"21", "-q", "-c", "-p", "-n:3"}).out, complex_lines);
}

// Every combination of the layout options: a run that makes only what it shows prints what
// the full draw, every text made and hashed, prints for the same process id.
TEST(ShownTexts, PrintWhatTheFullDrawPrints) {
  const std::vector<std::vector<std::string>> layouts = {{},
                                                         {"-s"},
                                                         {"-c"},
                                                         {"-g"},
                                                         {"-o"},
                                                         {"-f"},
                                                         {"-v"},
                                                         {"-p"},
                                                         {"-g", "-p"},
                                                         {"-v", "-p"},
                                                         {"-p", "-v"},
                                                         {"-g", "-f"},
                                                         {"-s", "-l"},
                                                         {"-c", "-o"},
                                                         {"-g", "-o", "-p"},
                                                         {"-q", "-s", "-c"}};
  const std::vector<std::vector<std::string>> sets = {
      {}, {"-e"}, {"-i"}, {"-u", "xyz"}, {"-x", "abc"}, {"-u", "q", "-e"}};
  const std::vector<ShownText> everything = {
      {TextKind::Simple, true}, {TextKind::SimpleLower, true}, {TextKind::SimpleUpper, true},
      {TextKind::Strong, true}, {TextKind::Complex, true},     {TextKind::Custom, true},
      {TextKind::Guid, true}};
  for (const auto& layout : layouts) {
    for (const auto& set : sets) {
      std::vector<std::string> args = {"10", "-q", "-n:2"};
      args.insert(args.end(), layout.begin(), layout.end());
      args.insert(args.end(), set.begin(), set.end());
      std::vector<ByteString> arguments;
      for (const std::string& a : args) arguments.emplace_back(a, kAnsiCodePage);
      const RunSettings settings = ParseArguments(arguments).settings;

      FakePlatform full;
      SeedRandom(4242);
      for (int report = 0; report < 2; ++report) {
        const std::uint64_t before = full.StandardOutput().LinesEnded();
        if (report > 0 && before > 1) full.StandardOutput().EndLine();
        ShowReport(full.StandardOutput(), settings, Generate(settings, everything));
      }
      std::string joined;
      for (const std::string& a : args) joined += a + " ";
      EXPECT_EQ(RunOf(args).out, full.Out()) << joined;
    }
  }
}

TEST(HelpOption, PrintsTheHelpScreenThenTheAddedOptions) {
  const std::string help = RunOf({"-?"}).out;
  for (const char* spelling : {"--help", "--HELP", "--Help"}) {
    const RunOutcome run = RunOf({"20", "-s", spelling, "-n:0"});
    EXPECT_EQ(run.exit_code, 0) << spelling;
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(run.out.substr(0, help.size()), help) << spelling;
    EXPECT_EQ(run.out.substr(help.size()),
              "--------------\n"
              "ADDED OPTIONS:\n"
              "--------------\n"
              " -r ........ Draw every character from the system's random generator\n"
              " -n:N ...... Print N reports (1 to 100000000) from one stream, after one banner\n"
              " -j ........ Print one JSON object per report (JSON Lines), with the strength in "
              "bits\n"
              " --help .... Display this help message and the project's additions, then exit\n"
              " --version . Display the version, the copyright and the licence, then exit\n"
              "\n");
  }
  // -d before it adds the build line to the banner, as with -h.
  EXPECT_EQ(RunOf({"-d", "--help"}).out.substr(0, RunOf({"-d", "-h"}).out.size()),
            RunOf({"-d", "-h"}).out);
  // The help options of old keep their code, and --help is a whole argument only.
  EXPECT_EQ(RunOf({"-h"}).exit_code, 99);
  EXPECT_EQ(RunOf({"--helpme"}).exit_code, 2);
}

TEST(VersionOption, PrintsVersionCopyrightAndLicence) {
  for (const char* spelling : {"--version", "--VERSION"}) {
    const RunOutcome run = RunOf({spelling, "-n:x"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, "keyloom 2.4.0\nCopyright (c) 2026 Keyloom\nMIT License\n");
    EXPECT_EQ(run.err, "");
  }
}

// Under -j the figures of a run seeded from its process id stop at log2 of the number of ids
// the system gives; with -R they are the pools' own.
TEST(Json, BitsAreCappedByTheProcessIdsUnlessTheSystemDraws) {
  FakePlatform capped({"20", "-j", "-c"});
  capped.process_id_count = 32768;
  ASSERT_EQ(static_cast<int>(RunKeyloom(capped)), 0);
  EXPECT_NE(capped.Out().find("\"bits\":15}"), std::string::npos) << capped.Out();

  FakePlatform system({"20", "-j", "-c", "-R"});
  ASSERT_EQ(static_cast<int>(RunKeyloom(system)), 0);
  // 20 x log2(85)
  EXPECT_NE(system.Out().find("\"bits\":128.19}"), std::string::npos) << system.Out();
}

// Under -j nothing but the objects reaches standard output.
TEST(Json, ReplacesBannerAndReport) {
  FakePlatform platform({"20", "-j", "-n:4", "-o"});
  EXPECT_EQ(static_cast<int>(RunKeyloom(platform)), 0);
  EXPECT_EQ(Occurrences(platform.Out(), "\n"), 4u);
  EXPECT_EQ(Occurrences(platform.Out(),
                        "{\"length\":20,\"algorithm\":\"SHA1\",\"source\":"
                        "\"process-id\",\"texts\":[{\"kind\":\"complex\""),
            4u);
  EXPECT_EQ(platform.Err(), "");
}

TEST(Json, StringsAreAsciiWithEscapes) {
  const ByteString text(std::string("a\"b\\c\x01\x7f\t\xc3\xa9\xf0\x9f\x98\x80/"), kUtf8CodePage);
  EXPECT_EQ(JsonString(text), "\"a\\\"b\\\\c\\u0001\\u007f\\u0009\\u00e9\\ud83d\\ude00/\"");
  // A byte that begins no character of UTF-8 stands as U+FFFD.
  EXPECT_EQ(JsonString(ByteString(std::string("x\xff"), kUtf8CodePage)), "\"x\\ufffd\"");
}

TEST(Json, BitsHaveAtMostTwoDecimals) {
  const std::pair<double, const char*> cases[] = {
      {22.0, "22"}, {119.0839262, "119.08"}, {102.3049, "102.3"}, {128.196, "128.2"}, {0.004, "0"},
      {0.0, "0"},   {5.956, "5.96"},         {1e6, "1000000"}};
  for (const auto& [bits, text] : cases) EXPECT_EQ(JsonBits(bits), text) << bits;
}

}  // namespace
}  // namespace keyloom
