/*
 * Checks ParseArguments by comparing the settings it returns with a default RunSettings. Parse
 * tags each argument as an ANSI-page ByteString. Changes reduces the result to the differing
 * fields as "Name=value" words, and each table row states those words and the OptionStop expected.
 * Three further tests check that two-character options match only whole arguments, that a stop
 * leaves later arguments unread, and that the values of -u and -x keep the code page of their own
 * argument.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "frontend/Options.h"

namespace keyloom {

// Names the stop in a failure message, in the order the enumeration lists them.
void PrintTo(OptionStop stop, std::ostream* os) {
  // Indexed by the enumerator's numeric value, so the array must name the enumerators in the same
  // order and number.
  const char* const names[] = {"None", "Info", "Help", "HelpWithCodes", "UnknownHashName"};
  *os << names[static_cast<std::size_t>(stop)];
}

namespace {

// The fields of `s` that differ from a fresh RunSettings, as "Name=value" words, so that a
// table entry states exactly what an argument list changes.
std::string Changes(const RunSettings& s) {
  // The baseline: a field appears in the result only if it differs from this default-constructed
  // value.
  const RunSettings d;
  std::ostringstream out;
  // Streams the bool without boolalpha, so a change shows as Name=0 or Name=1.
  auto flag = [&](const char* name, bool value, bool initial) {
    if (value != initial) out << name << '=' << value << ' ';
  };
  // The bytes are quoted, so a set emptied by an option shows as Name='' (the -x and -i rows).
  auto text = [&](const char* name, const ByteString& value, const ByteString& initial) {
    if (!(value == initial)) out << name << "='" << value.Bytes() << "' ";
  };
  if (s.PwdLength != d.PwdLength) out << "PwdLength=" << s.PwdLength << ' ';
  flag("LengthValid", s.LengthValid, d.LengthValid);
  flag("ParamsValid", s.ParamsValid, d.ParamsValid);
  flag("BuildInfoOn", s.BuildInfoOn, d.BuildInfoOn);
  flag("HeaderOn", s.HeaderOn, d.HeaderOn);
  flag("LengthLineOn", s.LengthLineOn, d.LengthLineOn);
  flag("HashNameLineOn", s.HashNameLineOn, d.HashNameLineOn);
  flag("SimpleOn", s.SimpleOn, d.SimpleOn);
  flag("ComplexOn", s.ComplexOn, d.ComplexOn);
  flag("HashesOn", s.HashesOn, d.HashesOn);
  flag("GuidOn", s.GuidOn, d.GuidOn);
  flag("OneLineOn", s.OneLineOn, d.OneLineOn);
  flag("FullOn", s.FullOn, d.FullOn);
  flag("VerboseOn", s.VerboseOn, d.VerboseOn);
  text("ExclusionSet", s.ExclusionSet, d.ExclusionSet);
  text("InclusionSet", s.InclusionSet, d.InclusionSet);
  // Only two names are printed: any mode other than Exclude is written as Include.
  if (s.Mode != d.Mode)
    out << "Mode=" << (s.Mode == CharSetMode::Exclude ? "Exclude" : "Include") << ' ';
  text("HashName", s.HashName, d.HashName);
  text("LengthColumn", s.LengthColumn, d.LengthColumn);
  text("HashNameColumn", s.HashNameColumn, d.HashNameColumn);
  // Only the length label is checked, and only for emptiness. The empty argument row expects
  // nothing here, so the default label is non-empty; -q is the row that empties it.
  if (s.Labels[LengthLabel].Empty()) out << "Labels=empty ";
  std::string result = out.str();
  // Every word ends with a blank. The last blank is dropped so rows need none, and unchanged
  // settings give an empty string.
  if (!result.empty()) result.pop_back();
  return result;
}

ParsedArguments Parse(const std::vector<std::string>& args) {
  std::vector<ByteString> arguments;
  // Every argument gets the ANSI tag. The code-page test at the end builds its ByteStrings
  // directly to use another tag.
  for (const std::string& arg : args) arguments.emplace_back(arg, kAnsiCodePage);
  return ParseArguments(arguments);
}

struct OptionCase {
  std::vector<std::string> args;
  std::string changes;  // LengthText is left out: it always follows PwdLength
  OptionStop stop;
};

// Names a failing row by its arguments in brackets, so an empty argument shows as [].
void PrintTo(const OptionCase& c, std::ostream* os) {
  *os << "arguments:";
  for (const std::string& a : c.args) *os << " [" << a << "]";
}

class OptionTable : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionTable, SettingsAndStop) {
  const OptionCase& c = GetParam();
  const ParsedArguments parsed = Parse(c.args);
  EXPECT_EQ(Changes(parsed.settings), c.changes);
  EXPECT_EQ(parsed.stop, c.stop);
}

// What -s changes besides LengthValid: complex, GUID and the length and hash-name lines go off.
// The column texts become the default length 16 and SHA1, each followed by two blanks.
const char* const kSimpleOnly =
    "LengthLineOn=0 HashNameLineOn=0 ComplexOn=0 GuidOn=0 LengthColumn='16  ' "
    "HashNameColumn='SHA1  '";

// A length counts only from 8 to 4096; one outside that range clears LengthValid and keeps the
// default 16. A word that is no option clears ParamsValid alone, but not beside 20 or -s. -x and
// -u take the next argument as their value even when it looks like an option. SHA2 and SHA3 become
// SHA2_256 and SHA3_384 in any case, and a later -$ replaces an earlier one. An unknown hash name
// stops the loop before a later -? is seen.
INSTANTIATE_TEST_SUITE_P(
    Arguments, OptionTable,
    ::testing::Values(
        OptionCase{{}, "", OptionStop::None},
        OptionCase{{"foo"}, "LengthValid=0 ParamsValid=0", OptionStop::None},
        OptionCase{{"-s"}, std::string("LengthValid=0 ") + kSimpleOnly, OptionStop::None},
        OptionCase{{"/S"}, std::string("LengthValid=0 ") + kSimpleOnly, OptionStop::None},
        OptionCase{{"foo", "-s"}, std::string("LengthValid=0 ") + kSimpleOnly, OptionStop::None},
        OptionCase{{"-s", "foo"}, std::string("LengthValid=0 ") + kSimpleOnly, OptionStop::None},
        OptionCase{{"20", "foo"}, "PwdLength=20", OptionStop::None},
        OptionCase{{"3"}, "LengthValid=0", OptionStop::None},
        OptionCase{{"5000"}, "LengthValid=0", OptionStop::None},
        OptionCase{{"-5"}, "LengthValid=0", OptionStop::None},
        OptionCase{{"$20"}, "PwdLength=32", OptionStop::None},
        OptionCase{{"x10"}, "", OptionStop::None},
        OptionCase{{"8"}, "PwdLength=8", OptionStop::None},
        OptionCase{{"7"}, "LengthValid=0", OptionStop::None},
        OptionCase{{"4096"}, "PwdLength=4096", OptionStop::None},
        OptionCase{{"4097"}, "LengthValid=0", OptionStop::None},
        OptionCase{{"-simple"}, "LengthValid=0 ParamsValid=0", OptionStop::None},
        OptionCase{{"/INFO"}, "LengthValid=0 ParamsValid=0", OptionStop::None},
        OptionCase{{"-info", "-s"}, "LengthValid=0 ParamsValid=0 BuildInfoOn=1", OptionStop::Info},
        OptionCase{{"--Info"}, "LengthValid=0 ParamsValid=0 BuildInfoOn=1", OptionStop::Info},
        OptionCase{{"-d"}, "LengthValid=0 BuildInfoOn=1", OptionStop::None},
        OptionCase{{"-d", "-?"}, "LengthValid=0 BuildInfoOn=1", OptionStop::Help},
        OptionCase{{"16", "/h"}, "", OptionStop::Help},
        OptionCase{{"-??"}, "LengthValid=0 ParamsValid=0 BuildInfoOn=1", OptionStop::HelpWithCodes},
        OptionCase{
            {"-H2X"}, "LengthValid=0 ParamsValid=0 BuildInfoOn=1", OptionStop::HelpWithCodes},
        OptionCase{{"-$:sha2"},
                   "LengthValid=0 HashName='SHA2_256' HashNameColumn='SHA2_256  '",
                   OptionStop::None},
        OptionCase{{"-$:Sha3"},
                   "LengthValid=0 HashName='SHA3_384' HashNameColumn='SHA3_384  '",
                   OptionStop::None},
        OptionCase{{"/$:sha256"},
                   "LengthValid=0 HashName='SHA256' HashNameColumn='SHA256  '",
                   OptionStop::None},
        OptionCase{{"-$:"}, "LengthValid=0 ParamsValid=0", OptionStop::UnknownHashName},
        OptionCase{{"-$:SHA-1", "-?"}, "LengthValid=0 ParamsValid=0", OptionStop::UnknownHashName},
        OptionCase{{"-d", "-$:SHA5"},
                   "LengthValid=0 ParamsValid=0 BuildInfoOn=1",
                   OptionStop::UnknownHashName},
        OptionCase{{"-x", "-s"}, "LengthValid=0 ExclusionSet='-s' Mode=Exclude", OptionStop::None},
        OptionCase{
            {"-u", "abc"}, "LengthValid=0 InclusionSet='abc' Mode=Include", OptionStop::None},
        OptionCase{{"-u"}, "LengthValid=0 Mode=Include", OptionStop::None},
        OptionCase{{"-x"}, "LengthValid=0 ExclusionSet='' Mode=Exclude", OptionStop::None},
        OptionCase{{"-i"}, "LengthValid=0 ExclusionSet='' Mode=Include", OptionStop::None},
        OptionCase{
            {"-e"}, "LengthValid=0 ExclusionSet='<>\"^'%&`|!()' Mode=Exclude", OptionStop::None},
        OptionCase{{"-b", "-u", "Q"},
                   "LengthValid=0 ExclusionSet='<>\"^'%&`|!()' InclusionSet='Q' Mode=Include",
                   OptionStop::None},
        OptionCase{{"20", "-c"},
                   "PwdLength=20 LengthLineOn=0 HashNameLineOn=0 SimpleOn=0 GuidOn=0 "
                   "LengthColumn='20  ' HashNameColumn='SHA1  '",
                   OptionStop::None},
        OptionCase{{"-g"},
                   "LengthValid=0 LengthLineOn=0 HashNameLineOn=0 SimpleOn=0 ComplexOn=0 "
                   "HashesOn=0",
                   OptionStop::None},
        OptionCase{{"-o"},
                   "LengthValid=0 LengthLineOn=0 HashNameLineOn=0 SimpleOn=0 ComplexOn=0 "
                   "GuidOn=0 OneLineOn=1 LengthColumn='16  ' HashNameColumn='SHA1  '",
                   OptionStop::None},
        OptionCase{{"-s", "-l"}, "LengthValid=0 ComplexOn=0 GuidOn=0", OptionStop::None},
        OptionCase{{"-p"},
                   "LengthValid=0 LengthLineOn=0 HashNameLineOn=0 HashesOn=0 GuidOn=0",
                   OptionStop::None},
        OptionCase{{"-s", "-f"},
                   "LengthValid=0 LengthLineOn=0 HashNameLineOn=0 ComplexOn=0 GuidOn=0 FullOn=1",
                   OptionStop::None},
        OptionCase{{"-o", "-v"},
                   "LengthValid=0 LengthLineOn=0 SimpleOn=0 ComplexOn=0 GuidOn=0 VerboseOn=1 "
                   "LengthColumn='16  ' HashNameColumn='SHA1  '",
                   OptionStop::None},
        OptionCase{{"-v", "-p"},
                   "LengthValid=0 LengthLineOn=0 HashNameLineOn=0 HashesOn=0 GuidOn=0",
                   OptionStop::None},
        OptionCase{{"-q"}, "LengthValid=0 HeaderOn=0 Labels=empty", OptionStop::None},
        OptionCase{{"-$:md5", "-s", "-$:sha512"},
                   "LengthValid=0 LengthLineOn=0 HashNameLineOn=0 ComplexOn=0 GuidOn=0 "
                   "HashName='SHA512' LengthColumn='16  ' HashNameColumn='SHA512  '",
                   OptionStop::None},
        // Every candidate excluded: the loop takes it; the run refuses it afterwards.
        OptionCase{{"-x",
                    "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                    "abcdefghijklmnopqrstuvwxyz{|}~"},
                   "LengthValid=0 ExclusionSet='!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMN"
                   "OPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~' Mode=Exclude",
                   OptionStop::None}));

TEST(OptionLoop, TwoCharacterOptionsMatchOnlyWholeArguments) {
  // -sx, -pp and -v2 each begin like a known option but match none. They leave everything but the
  // length untouched, ParamsValid included.
  EXPECT_EQ(Changes(Parse({"20", "-sx", "-pp", "-v2"}).settings), "PwdLength=20");
}

TEST(OptionLoop, AStopLeavesLaterArgumentsUnexamined) {
  // The -q after the unknown hash name is never applied, so HeaderOn keeps its default true.
  const ParsedArguments parsed = Parse({"20", "-$:nope", "-q"});
  EXPECT_EQ(parsed.stop, OptionStop::UnknownHashName);
  EXPECT_TRUE(parsed.settings.HeaderOn);
}

TEST(OptionLoop, AValueKeepsTheCodePageOfItsArgument) {
  // The value bytes are tagged UTF-8, while the option words are built without a code page. Both
  // sets must come out with the UTF-8 tag and unchanged bytes.
  const ByteString accented(std::string_view("\xC3\xA9#"), kUtf8CodePage);
  const std::vector<ByteString> arguments = {ByteString("-u"), accented, ByteString("-x"),
                                             accented};
  const RunSettings s = ParseArguments(arguments).settings;
  EXPECT_EQ(s.InclusionSet.Tag(), kUtf8CodePage);
  EXPECT_EQ(s.InclusionSet.Bytes(), "\xC3\xA9#");
  EXPECT_EQ(s.ExclusionSet.Tag(), kUtf8CodePage);
}

}  // namespace
}  // namespace keyloom
