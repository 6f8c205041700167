/*
 * Checks the exact text that the report printer writes for each combination of layout options.
 * Each case turns its arguments into ByteStrings in the ANSI code page and parses them into
 * settings. It hands those settings, with fixed marker texts in place of generated passwords, to
 * ShowReport on a fresh FakePlatform, then compares the captured standard output byte for byte.
 * Two smaller tests pin the password length notice and the size and width of the label table.
 */
#include <gtest/gtest.h>

#include "frontend/Options.h"
#include "frontend/Report.h"
#include "tests/support/FakePlatform.h"

namespace keyloom {
namespace {

// Marker texts in place of generated ones, so every line says where its pieces come from.
RunResults Markers() {
  // Every password gets its own two-letter marker and every hash a bracketed one. The expected
  // text can then show which field a line takes. For example, the default layout's Complex Pwd
  // line prints [hx] Px, the custom fields, while the verbose layout prints Pc and [hc].
  RunResults r;
  r.SimplePwd = "Ps";
  r.SimpleLowerPwd = "Pl";
  r.SimpleUpperPwd = "Pu";
  r.StrongPwd = "Pt";
  r.ComplexPwd = "Pc";
  r.CustomPwd = "Px";
  r.Guid = "G";
  r.SimpleHash = "[hs]";
  r.SimpleLowerHash = "[hl]";
  r.SimpleUpperHash = "[hu]";
  r.StrongHash = "[ht]";
  r.ComplexHash = "[hc]";
  r.CustomHash = "[hx]";
  r.GuidHash = "[hg]";
  // The passphrase markers appear only in cases that pass -w; every other case leaves them out of
  // its expected text.
  r.Passphrase = "W";
  r.PassphraseHash = "[hw]";
  return r;
}

// Builds the whole standard output of one report for the given arguments. With no arguments, the
// settings give length 16 and SHA1, as the first case expects.
std::string Report(const std::vector<std::string>& args) {
  std::vector<ByteString> arguments;
  // The ANSI code page matches how the other tests feed command-line arguments to ParseArguments.
  for (const std::string& arg : args) arguments.emplace_back(arg, kAnsiCodePage);
  // A fresh platform per call means Out() holds only this report, with nothing from earlier cases.
  testing::FakePlatform platform;
  // Only the parsed settings are used and the stop result is dropped, so every case must use
  // arguments that parse without ending the run.
  ShowReport(platform.StandardOutput(), ParseArguments(arguments).settings, Markers());
  return platform.Out();
}

// One parameter: the arguments, and the full expected output including every trailing newline and
// empty line.
struct LayoutCase {
  std::vector<std::string> args;
  std::string lines;
};

// GoogleTest calls this to name a failing parameter, so a failure lists the bracketed arguments
// rather than the struct's raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << "arguments:";
  for (const std::string& a : c.args) *os << " [" << a << "]";
}

class Layouts : public ::testing::TestWithParam<LayoutCase> {};

// An exact comparison, so any change to a label's padding, a separator or a line's order fails the
// case.
TEST_P(Layouts, PrintTheirLinesExactly) {
  EXPECT_EQ(Report(GetParam().args), GetParam().lines);
}

// The cases show that option order matters. "-v -p" prints the same as "-p" alone, while "-p -e
// -v" prints the verbose lines without hashes. "-$:SHA512" before or after "-s" gives the same
// lines, and "-g -p" prints nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Layouts,
    ::testing::Values(
        LayoutCase{{},
                   " Pwd Length......... 16\n"
                   " Current Hash....... SHA1\n"
                   " Complex Pwd........ [hx] Px\n"
                   " Simple Pwd ........ [hs] Ps\n"
                   " Simple (L) Pwd .... [hl] Pl\n"
                   " Simple (U) Pwd..... [hu] Pu\n"
                   " 32-bit GUID........ [hg] G\n"},
        LayoutCase{{"-p"},
                   " Complex Pwd........ Px\n"
                   " Simple Pwd ........ Ps\n"
                   " Simple (L) Pwd .... Pl\n"
                   " Simple (U) Pwd..... Pu\n"},
        LayoutCase{{"-s"},
                   " Simple Pwd ........ 16  SHA1  [hs] Ps\n"
                   " Simple (L) Pwd .... 16  SHA1  [hl] Pl\n"
                   " Simple (U) Pwd..... 16  SHA1  [hu] Pu\n"},
        LayoutCase{{"20", "-c"}, " Complex Pwd........ 20  SHA1  [hx] Px\n"},
        LayoutCase{{"-g"}, " 32-bit GUID........ G\n"},
        LayoutCase{{"-o"},
                   " One-line Output.... 16  SHA1  [hx] Px  [hs] Ps  [hl] Pl  [hu] Pu  [hg] G\n"},
        LayoutCase{{"-o", "-p"}, " One-line Output.... 16  SHA1  Px  Ps  Pl  Pu  G\n"},
        LayoutCase{{"-f"},
                   " Pwd Length......... 16\n"
                   " Current Hash....... SHA1\n"
                   " Complex Pwd........ [hx] Px\n"
                   " Simple Pwd ........ [hs] Ps\n"
                   " Simple (L) Pwd .... [hl] Pl\n"
                   " Simple (U) Pwd..... [hu] Pu\n"
                   " 32-bit GUID........ [hg] G\n"
                   "\n"
                   " One-line Output.... [hx] Px  [hs] Ps  [hl] Pl  [hu] Pu  [hg] G\n"},
        LayoutCase{{"-g", "-f"},
                   " Pwd Length......... 16\n"
                   " Current Hash....... SHA1\n"
                   " Complex Pwd........ Px\n"
                   " Simple Pwd ........ Ps\n"
                   " Simple (L) Pwd .... Pl\n"
                   " Simple (U) Pwd..... Pu\n"
                   " 32-bit GUID........ G\n"
                   "\n"
                   " One-line Output.... Px  Ps  Pl  Pu  G\n"},
        LayoutCase{{"-v"},
                   " Pwd Length......... 16\n"
                   " Current Hash....... SHA1\n"
                   " Complex Pwd........ Pc\n"
                   " Complex Pwd Hash... [hc]\n"
                   " Simple Pwd ........ Ps\n"
                   " Simple Pwd Hash.... [hs]\n"
                   " Simple (L) Pwd .... Pl\n"
                   " Simple (L) Hash.... [hl]\n"
                   " Simple (U) Pwd..... Pu\n"
                   " Simple (U) Hash.... [hu]\n"
                   " Strong Pwd......... Pt\n"
                   " Strong Pwd Hash.... [ht]\n"
                   " 32-bit GUID........ G\n"
                   " 32-bit GUID Hash... [hg]\n"},
        LayoutCase{{"-v", "-u", "abc", "-$:md5"},
                   " Pwd Length......... 16\n"
                   " Current Hash....... MD5\n"
                   " Complex Pwd........ Pc\n"
                   " Complex Pwd Hash... [hc]\n"
                   " Custom Pwd......... Px\n"
                   " Custom Pwd Hash.... [hx]\n"
                   " Simple Pwd ........ Ps\n"
                   " Simple Pwd Hash.... [hs]\n"
                   " Simple (L) Pwd .... Pl\n"
                   " Simple (L) Hash.... [hl]\n"
                   " Simple (U) Pwd..... Pu\n"
                   " Simple (U) Hash.... [hu]\n"
                   " Strong Pwd......... Pt\n"
                   " Strong Pwd Hash.... [ht]\n"
                   " 32-bit GUID........ G\n"
                   " 32-bit GUID Hash... [hg]\n"},
        LayoutCase{{"-p", "-e", "-v"},
                   " Pwd Length......... 16\n"
                   " Current Hash....... SHA1\n"
                   " Strong Pwd......... Pt\n"
                   " Complex Pwd........ Pc\n"
                   " Custom Pwd......... Px\n"
                   " Simple Pwd ........ Ps\n"
                   " Simple (L) Pwd .... Pl\n"
                   " Simple (U) Pwd..... Pu\n"
                   " 32-bit GUID........ G\n"},
        LayoutCase{{"-v", "-p"},
                   " Complex Pwd........ Px\n"
                   " Simple Pwd ........ Ps\n"
                   " Simple (L) Pwd .... Pl\n"
                   " Simple (U) Pwd..... Pu\n"},
        LayoutCase{{"-$:MD5"},
                   " Pwd Length......... 16\n"
                   " Current Hash....... MD5\n"
                   " Complex Pwd........ MD5  [hx] Px\n"
                   " Simple Pwd ........ MD5  [hs] Ps\n"
                   " Simple (L) Pwd .... MD5  [hl] Pl\n"
                   " Simple (U) Pwd..... MD5  [hu] Pu\n"
                   " 32-bit GUID........ MD5  [hg] G\n"},
        LayoutCase{{"-$:SHA512", "-s"},
                   " Simple Pwd ........ 16  SHA512  [hs] Ps\n"
                   " Simple (L) Pwd .... 16  SHA512  [hl] Pl\n"
                   " Simple (U) Pwd..... 16  SHA512  [hu] Pu\n"},
        LayoutCase{{"-s", "-$:SHA512"},
                   " Simple Pwd ........ 16  SHA512  [hs] Ps\n"
                   " Simple (L) Pwd .... 16  SHA512  [hl] Pl\n"
                   " Simple (U) Pwd..... 16  SHA512  [hu] Pu\n"},
        LayoutCase{{"-s", "-l"},
                   " Pwd Length......... 16\n"
                   " Current Hash....... SHA1\n"
                   " Simple Pwd ........ [hs] Ps\n"
                   " Simple (L) Pwd .... [hl] Pl\n"
                   " Simple (U) Pwd..... [hu] Pu\n"},
        LayoutCase{{"-q"},
                   "16\n"
                   "SHA1\n"
                   "[hx] Px\n"
                   "[hs] Ps\n"
                   "[hl] Pl\n"
                   "[hu] Pu\n"
                   "[hg] G\n"},
        LayoutCase{{"-q", "-o"}, "16  SHA1  [hx] Px  [hs] Ps  [hl] Pl  [hu] Pu  [hg] G\n"},
        LayoutCase{{"-g", "-p"}, ""},
        // The passphrase: a line of its own like the GUID's, selected like -c; -v and -f add it
        // to everything else, a later selection takes its place.
        LayoutCase{{"-w"}, " Passphrase......... SHA1  [hw] W\n"},
        LayoutCase{{"-w:4", "-q", "-p"}, "W\n"},
        LayoutCase{{"-s", "-w", "-$:md5"}, " Passphrase......... MD5  [hw] W\n"},
        LayoutCase{{"-w", "-c"}, " Complex Pwd........ 16  SHA1  [hx] Px\n"},
        LayoutCase{{"-w", "-f", "-p"},
                   " Pwd Length......... 16\n"
                   " Current Hash....... SHA1\n"
                   " Complex Pwd........ Px\n"
                   " Simple Pwd ........ Ps\n"
                   " Simple (L) Pwd .... Pl\n"
                   " Simple (U) Pwd..... Pu\n"
                   " 32-bit GUID........ G\n"
                   " Passphrase......... W\n"
                   "\n"
                   " One-line Output.... Px  Ps  Pl  Pu  G\n"},
        LayoutCase{{"-w", "-v"},
                   " Pwd Length......... 16\n"
                   " Current Hash....... SHA1\n"
                   " Complex Pwd........ Pc\n"
                   " Complex Pwd Hash... [hc]\n"
                   " Simple Pwd ........ Ps\n"
                   " Simple Pwd Hash.... [hs]\n"
                   " Simple (L) Pwd .... Pl\n"
                   " Simple (L) Hash.... [hl]\n"
                   " Simple (U) Pwd..... Pu\n"
                   " Simple (U) Hash.... [hu]\n"
                   " Strong Pwd......... Pt\n"
                   " Strong Pwd Hash.... [ht]\n"
                   " 32-bit GUID........ G\n"
                   " 32-bit GUID Hash... [hg]\n"
                   " Passphrase......... W\n"
                   " Passphrase Hash.... [hw]\n"}));

// The notice's range and default are literal text, and it ends with an empty line, so its output
// is two newline-terminated lines.
TEST(LengthNotice, IsTwoLinesWithFixedNumbers) {
  testing::FakePlatform platform;
  ShowLengthNotice(platform.StandardOutput());
  EXPECT_EQ(platform.Out(), " * Valid password length is from 8 to 4096 (Default = 16)\n\n");
}

// The seventeen labels of every run and the two of the passphrase.
TEST(Labels, AreNineteenTextsOfTwentyOneCharacters) {
  // Nineteen labels: seventeen for the other texts and two for the passphrase and its hash.
  const ReportLabels labels = DefaultLabels();
  ASSERT_EQ(labels.size(), 19u);
  // Length() counts bytes. Twenty-one bytes is, for example, " Pwd Length......... ": 1 space, 3
  // letters, 1 space, 6 letters, 9 dots and 1 space. This keeps every value starting at the same
  // column, as the layouts above expect. Bytes() puts the offending label into the failure
  // message.
  for (const ByteString& label : labels) EXPECT_EQ(label.Length(), 21u) << label.Bytes();
}

}  // namespace
}  // namespace keyloom
