/*
 * Writes one report in the plain-text layouts and decides which texts a report shows. ShowReport
 * picks the verbose layout, with one labelled line per text and per hash, or the normal layout. In
 * the normal layout the Complex, Simple, Guid and one-line flags each add their lines, and FullOn
 * adds all of them, then a blank line, then the one-line summary. ShownTexts follows the same
 * choices, so the texts made and listed in the JSON report are the ones these layouts print. It
 * keeps the order in which each text is first shown and lists no text twice.
 */
#include "frontend/Report.h"

#include <algorithm>
#include <span>

namespace keyloom {
namespace {

const ByteString kBlank = " ";
const ByteString kTwoBlanks = "  ";

// Label, columns, hash text, one blank, the text it belongs to.
void HashedLine(TextWriter& out, const ByteString& label, const ByteString& length_column,
                const ByteString& name_column, const ByteString& hash, const ByteString& text) {
  out.Write(label).Write(length_column).Write(name_column).Write(hash).Write(kBlank).Line(text);
}

void PlainLine(TextWriter& out, const ByteString& label, const ByteString& text) {
  out.Write(label).Line(text);
}

bool HasCustomRule(const RunSettings& s) {
  return s.Mode != CharSetMode::Default;
}

// The verbose layout's texts, in its order, with hashes and without.
constexpr TextKind kVerboseHashed[] = {
    TextKind::Complex,     TextKind::Custom, TextKind::Simple, TextKind::SimpleLower,
    TextKind::SimpleUpper, TextKind::Strong, TextKind::Guid};
constexpr TextKind kVerbosePlain[] = {
    TextKind::Strong,      TextKind::Complex,     TextKind::Custom, TextKind::Simple,
    TextKind::SimpleLower, TextKind::SimpleUpper, TextKind::Guid};

// The texts of the verbose layout; the custom password only where a character-set option
// chose its rule.
std::vector<TextKind> VerboseKinds(const RunSettings& s) {
  std::vector<TextKind> kinds;
  // The hashed verbose layout puts the Strong text after the simple variants; the plain one puts
  // it first.
  for (TextKind kind : s.HashesOn ? std::span(kVerboseHashed) : std::span(kVerbosePlain)) {
    if (kind != TextKind::Custom || HasCustomRule(s)) kinds.push_back(kind);
  }
  return kinds;
}

void ShowVerbose(TextWriter& out, const RunSettings& s, const RunResults& r) {
  const ReportLabels& l = s.Labels;
  // The verbose layout always starts with the length and hash-name lines, whatever -L or -Q set.
  PlainLine(out, l[LengthLabel], DecimalText(s.PwdLength));
  PlainLine(out, l[HashNameLabel], s.HashName);
  for (TextKind kind : VerboseKinds(s)) {
    const TextKindRow& row = RowOf(kind);
    PlainLine(out, l[row.label], r.*row.text);
    if (s.HashesOn) PlainLine(out, l[row.hash_label], r.*row.hash);
  }
}

// The line labelled Complex shows the custom password, which is the complex one itself unless
// a character-set option chose another rule.
TextKind ComplexLineKind(const RunSettings& s) {
  return HasCustomRule(s) ? TextKind::Custom : TextKind::Complex;
}

void ShowOneLine(TextWriter& out, const RunSettings& s, const RunResults& r) {
  out.Write(s.Labels[OneLineLabel]).Write(s.LengthColumn).Write(s.HashNameColumn);
  // The one-line layout always shows the custom password, which is the complex one unless a
  // character-set option chose another rule.
  const ByteString* pairs[5][2] = {{&r.CustomHash, &r.CustomPwd},
                                   {&r.SimpleHash, &r.SimplePwd},
                                   {&r.SimpleLowerHash, &r.SimpleLowerPwd},
                                   {&r.SimpleUpperHash, &r.SimpleUpperPwd},
                                   {&r.GuidHash, &r.Guid}};
  for (int i = 0; i < 5; ++i) {
    // Two blanks separate the pairs; within a pair one blank separates the hash and its text.
    if (i > 0) out.Write(kTwoBlanks);
    if (s.HashesOn) out.Write(*pairs[i][0]).Write(kBlank);
    out.Write(*pairs[i][1]);
  }
  out.EndLine();
}

void ShowNormal(TextWriter& out, const RunSettings& s, const RunResults& r) {
  const ReportLabels& l = s.Labels;
  auto password_line = [&](Label label, const ByteString& hash, const ByteString& text) {
    if (s.HashesOn) {
      HashedLine(out, l[label], s.LengthColumn, s.HashNameColumn, hash, text);
    } else {
      PlainLine(out, l[label], text);
    }
  };
  if (s.LengthLineOn || s.FullOn) PlainLine(out, l[LengthLabel], DecimalText(s.PwdLength));
  if (s.HashNameLineOn || s.FullOn) PlainLine(out, l[HashNameLabel], s.HashName);
  // The Complex line shows CustomPwd, which matches ComplexLineKind when no rule was chosen.
  if (s.ComplexOn || s.FullOn) password_line(ComplexLabel, r.CustomHash, r.CustomPwd);
  if (s.SimpleOn || s.FullOn) {
    password_line(SimpleLabel, r.SimpleHash, r.SimplePwd);
    password_line(SimpleLowerLabel, r.SimpleLowerHash, r.SimpleLowerPwd);
    password_line(SimpleUpperLabel, r.SimpleUpperHash, r.SimpleUpperPwd);
  }
  if (s.GuidOn || s.FullOn) {
    if (s.HashesOn) {
      // The GUID line gets no length column, since the password length does not apply to the GUID.
      HashedLine(out, l[GuidLabel], ByteString(), s.HashNameColumn, r.GuidHash, r.Guid);
    } else {
      PlainLine(out, l[GuidLabel], r.Guid);
    }
  }
  // Full output puts a blank line between the labelled lines and the one-line summary.
  if (s.FullOn) out.EndLine();
  if (s.OneLineOn || s.FullOn) ShowOneLine(out, s, r);
}

}  // namespace

void ShowLengthNotice(TextWriter& out) {
  out.Write(" * Valid password length is from ")
      .Write(DecimalText(kShortestPwdLength))
      .Write(" to ")
      .Write(DecimalText(kLongestPwdLength))
      .Write(" (Default = ")
      .Write(DecimalText(kDefaultPwdLength))
      .Write(")")
      .EndLine();
  out.EndLine();
}

std::vector<ShownText> ShownTexts(const RunSettings& s) {
  std::vector<ShownText> shown;
  const auto show = [&](TextKind kind) {
    // Full output requests the same texts twice, once for the labelled lines and once for the
    // one-line summary; only the first request is kept, so the order stays that of the labelled
    // lines.
    const bool seen = std::any_of(shown.begin(), shown.end(),
                                  [kind](const ShownText& t) { return t.kind == kind; });
    // Every shown text gets the same hashed flag, taken from HashesOn.
    if (!seen) shown.push_back({kind, s.HashesOn});
  };
  if (s.VerboseOn) {
    // Verbose returns here with the same list ShowVerbose walks, so the other flags are ignored,
    // as they are in ShowReport.
    for (TextKind kind : VerboseKinds(s)) show(kind);
    return shown;
  }
  if (s.ComplexOn || s.FullOn) show(ComplexLineKind(s));
  if (s.SimpleOn || s.FullOn) {
    for (TextKind kind : {TextKind::Simple, TextKind::SimpleLower, TextKind::SimpleUpper}) {
      show(kind);
    }
  }
  if (s.GuidOn || s.FullOn) show(TextKind::Guid);
  if (s.OneLineOn || s.FullOn) {
    for (TextKind kind : {ComplexLineKind(s), TextKind::Simple, TextKind::SimpleLower,
                          TextKind::SimpleUpper, TextKind::Guid}) {
      show(kind);
    }
  }
  return shown;
}

void ShowReport(TextWriter& out, const RunSettings& settings, const RunResults& results) {
  if (settings.VerboseOn) {
    ShowVerbose(out, settings, results);
  } else {
    ShowNormal(out, settings, results);
  }
}

}  // namespace keyloom
