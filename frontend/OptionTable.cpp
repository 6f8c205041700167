/*
 * Defines the command-line options as a table of rows, each holding up to four upper-case
 * spellings, how they are matched, whether the next argument is its value, and a handler.
 * FindOption returns the first row in table order that matches. The option loop in Options.cpp
 * calls the row's handler, which edits RunSettings and returns an OptionStop: None lets the loop
 * continue, and any other value ends it. Many handlers turn off display flags that earlier options
 * turned on, so later options override earlier ones. The rows with help text also make up the
 * section that --help adds.
 */
#include "frontend/OptionTable.h"

#include <algorithm>
#include <iterator>

#include "digest/HashEngines.h"
#include "generation/Passwords.h"

namespace keyloom {
namespace {

using Args = OptionArguments;

// -S, -C and -O show the length and hash name beside every hashed password.
void UseColumns(RunSettings& s) {
  // LengthText already ends in the column gap, because ApplyLengthStep built it, so these columns
  // come before each hashed password in the normal layout.
  s.LengthColumn = s.LengthText;
  s.HashNameColumn = s.HashName + kColumnGap;
}

OptionStop ShowInfo(RunSettings& s, const Args&) {
  s.BuildInfoOn = true;
  // Sets the flag and ends the loop at once; the loop does not mark the parameters valid for this
  // option.
  return OptionStop::Info;
}

// -D only adds the build line; the loop goes on.
OptionStop AddBuildLine(RunSettings& s, const Args&) {
  s.BuildInfoOn = true;
  return OptionStop::None;
}

OptionStop ShowHelpScreen(RunSettings&, const Args&) {
  return OptionStop::Help;
}

OptionStop ShowHelpWithCodes(RunSettings& s, const Args&) {
  s.BuildInfoOn = true;
  return OptionStop::HelpWithCodes;
}

OptionStop SelectHashName(RunSettings& s, const Args& a) {
  // a.rest is the argument from its fourth character, upper-cased. For "-$:sha2_512" it is
  // "SHA2_512", which must equal one of the listed names exactly.
  const TStringArray names = HashNames();
  if (std::find(names.begin(), names.end(), a.rest) == names.end()) {
    // An unknown name marks the parameters invalid and ends the loop.
    s.ParamsValid = false;
    return OptionStop::UnknownHashName;
  }
  // The stored name is the canonical one, and the column is rebuilt so that it never shows the
  // previous name.
  s.HashName = ByteString(std::string(CanonicalHashName(a.rest.View())));
  s.HashNameColumn = s.HashName + kColumnGap;
  return OptionStop::None;
}

OptionStop SimpleOnly(RunSettings& s, const Args&) {
  s.SimpleOn = true;
  // Each "only" option turns off the other texts and the separate lines, so the last of -S, -C, -G
  // or -O on the line decides what is shown.
  s.ComplexOn = s.GuidOn = s.LengthLineOn = s.FullOn = s.HashNameLineOn = false;
  UseColumns(s);
  return OptionStop::None;
}

OptionStop ComplexOnly(RunSettings& s, const Args&) {
  s.ComplexOn = true;
  s.SimpleOn = s.GuidOn = s.LengthLineOn = s.HashNameLineOn = s.FullOn = false;
  UseColumns(s);
  return OptionStop::None;
}

OptionStop GuidOnly(RunSettings& s, const Args&) {
  s.GuidOn = true;
  // -G also turns hashes off and does not set the columns, unlike -S, -C and -O.
  s.ComplexOn = s.SimpleOn = s.LengthLineOn = s.HashNameLineOn = s.HashesOn = s.FullOn = false;
  return OptionStop::None;
}

OptionStop OneLine(RunSettings& s, const Args&) {
  s.OneLineOn = true;
  s.ComplexOn = s.SimpleOn = s.GuidOn = s.LengthLineOn = s.FullOn = s.HashNameLineOn = false;
  UseColumns(s);
  return OptionStop::None;
}

OptionStop SeparateLines(RunSettings& s, const Args&) {
  s.LengthLineOn = s.HashNameLineOn = true;
  // -L moves length and name to their own lines, so the columns are emptied to avoid showing them
  // twice.
  s.LengthColumn = s.HashNameColumn = ByteString();
  return OptionStop::None;
}

OptionStop IncludeEverySpecial(RunSettings& s, const Args&) {
  // -I clears only the exclusion set; the inclusion set stays as it was.
  s.ExclusionSet = ByteString();
  s.Mode = CharSetMode::Include;
  return OptionStop::None;
}

OptionStop IncludeGiven(RunSettings& s, const Args& a) {
  s.InclusionSet = a.value;
  s.Mode = CharSetMode::Include;
  return OptionStop::None;
}

OptionStop ExcludeExtended(RunSettings& s, const Args&) {
  s.ExclusionSet = ExtendedExclusionSet();
  s.Mode = CharSetMode::Exclude;
  return OptionStop::None;
}

OptionStop ExcludeGiven(RunSettings& s, const Args& a) {
  s.ExclusionSet = a.value;
  s.Mode = CharSetMode::Exclude;
  return OptionStop::None;
}

OptionStop PasswordsOnly(RunSettings& s, const Args&) {
  // -P clears the hash, GUID, length and name lines and verbose mode, but leaves the chosen
  // password texts on.
  s.HashNameLineOn = s.GuidOn = s.HashesOn = s.LengthLineOn = s.VerboseOn = false;
  return OptionStop::None;
}

OptionStop FullOutput(RunSettings& s, const Args&) {
  s.FullOn = true;
  s.LengthColumn = s.HashNameColumn = ByteString();
  return OptionStop::None;
}

OptionStop Verbose(RunSettings& s, const Args&) {
  s.FullOn = s.OneLineOn = false;
  s.VerboseOn = s.HashNameLineOn = true;
  return OptionStop::None;
}

OptionStop SystemRandom(RunSettings& s, const Args&) {
  s.SystemRandomOn = true;
  return OptionStop::None;
}

// A whole number from 1 to kMostReports in decimal digits, nothing else.
bool ParseCount(std::string_view text, std::uint32_t& count) {
  // Any non-digit fails, so a sign or blanks are refused. The value is checked after each digit,
  // so it never grows past kMostReports*10+9 and cannot overflow. Leading zeros are accepted:
  // "007" gives 7.
  if (text.empty()) return false;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > kMostReports) return false;
  }
  if (value == 0) return false;
  count = static_cast<std::uint32_t>(value);
  return true;
}

OptionStop ReportCount(RunSettings& s, const Args& a) {
  // Digits are unchanged by upper-casing, but the refusal quotes given_rest, so "-n:abc" is
  // reported as "abc" as typed, not "ABC".
  if (!ParseCount(a.rest.View(), s.ReportCount)) {
    s.ParamsValid = false;
    s.Refusal = ByteString("Count \"") + a.given_rest + "\" is not a whole number from 1 to " +
                DecimalText(kMostReports);
    return OptionStop::RefusedValue;
  }
  return OptionStop::None;
}

OptionStop JsonLines(RunSettings& s, const Args&) {
  s.JsonOn = true;
  return OptionStop::None;
}

OptionStop ShowHelpWithAdditions(RunSettings&, const Args&) {
  return OptionStop::HelpWithAdditions;
}

OptionStop ShowVersion(RunSettings&, const Args&) {
  return OptionStop::Version;
}

OptionStop Quiet(RunSettings& s, const Args&) {
  s.HeaderOn = false;
  // -Q empties every label as well as the header.
  for (ByteString& label : s.Labels) label = ByteString();
  return OptionStop::None;
}

// FirstThree compares an argument's first three characters with the row's text. A two-character
// text such as "-S" therefore matches only the argument "-S" itself, while "-$:" and "-N:" match
// any argument that begins with them.
constexpr OptionMatch kWhole = OptionMatch::WholeArgument;
constexpr OptionMatch kPrefix = OptionMatch::FirstThree;
constexpr bool kAlone = false;
constexpr bool kNext = true;  // takes the next argument as its value

// The first matching row wins, and this order is also the order of the lines in the --help
// section.
constexpr OptionRow kRows[] = {
    {{"-INFO", "--INFO"}, kWhole, kAlone, ShowInfo},
    {{"/D", "-D"}, kPrefix, kAlone, AddBuildLine},
    {{"-?", "-H", "/?", "/H"}, kPrefix, kAlone, ShowHelpScreen},
    {{"-??", "-H2", "/??", "/H2"}, kPrefix, kAlone, ShowHelpWithCodes},
    {{"-$:", "/$:"}, kPrefix, kAlone, SelectHashName},
    {{"-A", "-S", "/A", "/S"}, kPrefix, kAlone, SimpleOnly},
    {{"-C", "/C"}, kPrefix, kAlone, ComplexOnly},
    {{"-G", "/G"}, kPrefix, kAlone, GuidOnly},
    {{"-O", "/O"}, kPrefix, kAlone, OneLine},
    {{"-L", "/L"}, kPrefix, kAlone, SeparateLines},
    {{"-I", "/I"}, kPrefix, kAlone, IncludeEverySpecial},
    {{"-U", "/U"}, kPrefix, kNext, IncludeGiven},
    {{"-B", "-E", "/B", "/E"}, kPrefix, kAlone, ExcludeExtended},
    {{"-X", "/X"}, kPrefix, kNext, ExcludeGiven},
    {{"-P", "/P"}, kPrefix, kAlone, PasswordsOnly},
    {{"-F", "/F"}, kPrefix, kAlone, FullOutput},
    {{"-V", "/V"}, kPrefix, kAlone, Verbose},
    {{"-Q", "/Q"}, kPrefix, kAlone, Quiet},
    // The options this project added; each one's help line is shown by --help.
    {{"-R", "/R"},
     kPrefix,
     kAlone,
     SystemRandom,
     {"-r", "Draw every character from the system's random generator"}},
    {{"-N:", "/N:"},
     kPrefix,
     kAlone,
     ReportCount,
     {"-n:N", "Print N reports (1 to 100000000) from one stream, after one banner"}},
    {{"-J", "/J"},
     kPrefix,
     kAlone,
     JsonLines,
     {"-j", "Print one JSON object per report (JSON Lines), with the strength in bits"}},
    {{"--HELP"},
     kWhole,
     kAlone,
     ShowHelpWithAdditions,
     {"--help", "Display this help message and the project's additions, then exit"}},
    {{"--VERSION"},
     kWhole,
     kAlone,
     ShowVersion,
     {"--version", "Display the version, the copyright and the licence, then exit"}},
};

// Empty slots are skipped. Without this, the empty text that ArgumentAt gives past the last
// argument would match every row that has an unused slot.
bool Matches(const OptionRow& row, std::string_view argument) {
  const std::string_view compared =
      row.match == OptionMatch::WholeArgument ? argument : argument.substr(0, 3);
  return std::any_of(row.texts.begin(), row.texts.end(),
                     [&](std::string_view text) { return !text.empty() && text == compared; });
}

}  // namespace

std::span<const OptionRow> OptionRows() {
  return kRows;
}

const OptionRow* FindOption(const ByteString& upper_argument) {
  const OptionRow* const row =
      std::find_if(std::begin(kRows), std::end(kRows),
                   [&](const OptionRow& r) { return Matches(r, upper_argument.View()); });
  // find_if returns the end iterator when no row matches, and that becomes nullptr.
  return row == std::end(kRows) ? nullptr : row;
}

}  // namespace keyloom
