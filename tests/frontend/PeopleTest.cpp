// Whole in-process runs with the options for people: passphrases (-w), no look-alike
// characters (-k) and every character class (-y). Their refusals, the draws at a fixed process
// id against std::mt19937, their rules over many reports from the system's generator, and runs
// without them left as they were.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "frontend/Options.h"
#include "generation/WordList.h"
#include "tests/frontend/RunOf.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/Reference.h"

namespace keyloom {
namespace {

using testing::FakePlatform;
using testing::ReferenceDraws;
using testing::ReferenceRules;

using testing::RunOf;
using testing::RunOutcome;

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return lines;
}

bool In(std::string_view set, char c) {
  return set.find(c) != std::string_view::npos;
}

struct Refusal {
  std::vector<std::string> args;
  std::string err;
};

void PrintTo(const Refusal& r, std::ostream* os) {
  for (const std::string& a : r.args) *os << " [" << a << "]";
}

class PeopleRefusals : public ::testing::TestWithParam<Refusal> {};

// A word count outside 3..20, or no number, and an exclusion set that -k empties: one line on
// standard error, the help screen, exit code 2.
TEST_P(PeopleRefusals, NameTheProblemThenShowTheHelp) {
  const RunOutcome run = RunOf(GetParam().args);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.err, GetParam().err);
  EXPECT_EQ(run.out, RunOf({"-?"}).out);
}

// Every candidate but the look-alikes of -k.
std::string AllButLookAlikes() {
  std::string set;
  for (int c = 33; c <= 126; ++c) {
    if (!In(testing::kLookAlikes, static_cast<char>(c))) set += static_cast<char>(c);
  }
  return set;
}

const std::string kEveryClassTooRare =
    "Every class (-y) is too rare in this pool: a password would hold them all less than once in "
    "1000 draws\n";

std::string WordCountError(const std::string& value) {
  return "Word count \"" + value + "\" is not a whole number from 3 to 20\n";
}

INSTANTIATE_TEST_SUITE_P(
    Values, PeopleRefusals,
    ::testing::Values(Refusal{{"20", "-w:2"}, WordCountError("2")},
                      Refusal{{"20", "-q", "-w:21", "-p"}, WordCountError("21")},
                      Refusal{{"20", "/W:x"}, WordCountError("x")},
                      Refusal{{"20", "-w:"}, WordCountError("")},
                      Refusal{{"20", "-w:-6"}, WordCountError("-6")},
                      Refusal{{"20", "-w:6.0"}, WordCountError("6.0")},
                      Refusal{{"20", "-x", AllButLookAlikes(), "-k"},
                              "Exclusion set leaves no characters to choose from\n"},
                      // Letters and digits all but absent: about 50,000 draws for a password.
                      Refusal{{"8", "-y", "-u", std::string(3000, '!')}, kEveryClassTooRare},
                      Refusal{{"8", "-q", "-y", "-x", "", "-b", "-u", std::string(3000, '!')},
                              kEveryClassTooRare}));

// The same set ten times shorter takes about 90 draws a password, and every one is kept whole.
TEST(EveryClass, ARareButReachableRuleIsRun) {
  const RunOutcome run = RunOf({"8", "-q", "-c", "-p", "-y", "-n:20", "-u", std::string(300, '!')});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  for (const std::string& line : LinesOf(run.out)) {
    EXPECT_EQ(line.size(), 8u);
    EXPECT_NE(line.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << line;
    EXPECT_NE(line.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << line;
    EXPECT_NE(line.find_first_of("0123456789"), std::string::npos) << line;
    EXPECT_NE(line.find('!'), std::string::npos) << line;
  }
}

TEST(Passphrase, WordCountsInRange) {
  for (const auto& [arg, words] : std::vector<std::pair<std::string, int>>{
           {"-w", 6}, {"/W", 6}, {"-w:3", 3}, {"-W:20", 20}, {"-w:06", 6}}) {
    const std::vector<ByteString> arguments = {ByteString("16"), ByteString(arg, kAnsiCodePage)};
    const ParsedArguments parsed = ParseArguments(arguments);
    EXPECT_EQ(parsed.stop, OptionStop::None) << arg;
    EXPECT_EQ(parsed.settings.PassphraseWords, words) << arg;
  }
  // Without -k the same set leaves the look-alikes to draw from.
  EXPECT_EQ(RunOf({"20", "-q", "-c", "-p", "-x", AllButLookAlikes()}).exit_code, 0);
}

// The passphrase of a reference run: its words drawn after every other text of the report.
std::string ReferencePassphrase(ReferenceDraws& ref, int words, bool every_class) {
  std::vector<std::string> chosen;
  for (int i = 0; i < words; ++i) chosen.emplace_back(WordAt(ref.Below(kWordListSize)));
  if (every_class) {
    for (std::string& w : chosen) w[0] = static_cast<char>(w[0] - 'a' + 'A');
    const std::int32_t with_digit = ref.Below(words);
    chosen[static_cast<std::size_t>(with_digit)] += static_cast<char>('0' + ref.Below(10));
  }
  std::string text;
  for (const std::string& w : chosen) text += (text.empty() ? "" : "-") + w;
  return text;
}

// At a fixed process id the reports draw as a reference built from std::mt19937 draws: the
// simple, strong and complex passwords under the rules, the GUID's 4,096 words, then the
// passphrase.
TEST(People, ReportsFollowTheReferenceGenerator) {
  struct Case {
    std::vector<std::string> args;
    ReferenceRules rules;
    int words;     // 0: no passphrase
    bool complex;  // the complex password is the line shown, else the passphrase
  };
  const Case cases[] = {
      {{"16", "-q", "-p", "-w", "-n:3"}, {}, 6, false},
      {{"12", "-q", "-p", "-w:4", "-y", "-n:3"}, {false, true}, 4, false},
      {{"8", "-q", "-c", "-p", "-y", "-k", "-n:40"}, {true, true}, 0, true},
      {{"8", "-q", "-c", "-p", "-k", "-w:3", "-c", "-n:5"}, {true, false}, 3, true},
  };
  for (const Case& c : cases) {
    const auto length = static_cast<std::size_t>(std::stoi(c.args[0]));
    const int reports = std::stoi(c.args.back().substr(3));
    ReferenceDraws ref(4242);
    std::string expected;
    for (int report = 0; report < reports; ++report) {
      ref.SimplePassword(length, c.rules);
      ref.ComplexPassword(length, testing::kDefaultExclusion, c.rules);  // strong
      const std::string complex = ref.ComplexPassword(length, testing::kDefaultExclusion, c.rules);
      for (int i = 0; i < 4096; ++i) ref.Word();
      const std::string passphrase =
          c.words > 0 ? ReferencePassphrase(ref, c.words, c.rules.every_class) : "";
      expected += (c.complex ? complex : passphrase) + "\n";
    }
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    EXPECT_EQ(RunOf(c.args).out, expected) << joined;
  }
}

// The passphrase is drawn after every other text, so asking for one adds its lines and changes
// none of the others; -k and -y change nothing where they are not given.
TEST(People, APassphraseChangesNoOtherText) {
  const std::string plain = RunOf({"16", "-v"}).out;
  const std::string with = RunOf({"16", "-v", "-w"}).out;
  ASSERT_EQ(with.substr(0, plain.size()), plain);
  const std::vector<std::string> added = LinesOf(with.substr(plain.size()));
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[0].rfind(" Passphrase......... ", 0), 0u);
  EXPECT_EQ(added[1].rfind(" Passphrase Hash.... [", 0), 0u);
}

// Many reports from the (fake) system generator, every text in the verbose layout: no
// look-alike under -k, in the simple password and its variants not the other case of one
// either; every class of the pool under -y, and capitals and a digit in the passphrase.
TEST(People, RulesHoldOverManyReportsFromTheSystem) {
  struct Case {
    std::vector<std::string> args;
    bool no_look_alikes;
    bool every_class;
  };
  const Case cases[] = {
      {{"64", "-R", "-q", "-p", "-v", "-k", "-u", "#0O", "-n:300"}, true, false},
      {{"64", "-R", "-q", "-p", "-v", "-k", "-x", "abc", "-n:300"}, true, false},
      {{"8", "-R", "-q", "-p", "-v", "-y", "-u", "#", "-w:3", "-n:2000"}, false, true},
      {{"8", "-R", "-q", "-p", "-v", "-y", "-k", "-n:2000"}, true, true},
  };
  for (const Case& c : cases) {
    std::string joined;
    bool custom = false;
    for (const std::string& a : c.args) {
      joined += a + " ";
      custom = custom || a == "-u" || a == "-x";
    }
    // The verbose layout without hashes: the length and the hash name, then strong, complex,
    // custom (after -u or -x), the simple password and its two variants, the GUID, and the
    // passphrase (after -w).
    const std::size_t simple_at = custom ? 5 : 4;
    const std::size_t guid_at = simple_at + 3;
    const RunOutcome run = RunOf(c.args);
    ASSERT_EQ(run.exit_code, 0) << joined;
    std::vector<std::string> report;
    int reports = 0;
    const auto check = [&] {
      ++reports;
      ASSERT_GT(report.size(), guid_at) << joined;
      for (std::size_t line = 2; line < guid_at; ++line) {
        const std::string& text = report[line];
        const bool simple = line >= simple_at;
        const bool variant = line > simple_at;
        bool upper = false, lower = false, digit = false, other = false;
        for (char ch : text) {
          const auto u = static_cast<unsigned char>(ch);
          upper |= std::isupper(u) != 0;
          lower |= std::islower(u) != 0;
          digit |= std::isdigit(u) != 0;
          other |= std::isalnum(u) == 0;
          if (c.no_look_alikes) {
            ASSERT_FALSE(In(testing::kLookAlikes, ch)) << joined << ": " << text;
            ASSERT_FALSE(simple && In(testing::kLookAlikesOtherCase, ch)) << joined << ": " << text;
          }
        }
        if (c.every_class && !variant) {
          ASSERT_TRUE(upper && lower && digit) << joined << ": " << text;
          ASSERT_TRUE(simple || other) << joined << ": " << text;
        }
      }
      if (c.every_class && report.size() == guid_at + 2) {
        const std::string& passphrase = report[guid_at + 1];
        int capitals = 0, digits = 0;
        for (char ch : passphrase) {
          capitals += std::isupper(static_cast<unsigned char>(ch)) != 0;
          digits += std::isdigit(static_cast<unsigned char>(ch)) != 0;
        }
        ASSERT_EQ(capitals, 3) << passphrase;
        ASSERT_EQ(digits, 1) << passphrase;
      }
      report.clear();
    };
    for (const std::string& line : LinesOf(run.out)) {
      if (line.empty()) {
        check();
      } else {
        report.push_back(line);
      }
    }
    check();
    EXPECT_EQ(reports, std::stoi(c.args.back().substr(3))) << joined;
  }
}

}  // namespace
}  // namespace keyloom
