#include "frontend/Generate.h"

#include <array>

#include "digest/HashText.h"
#include "generation/Guid.h"
#include "generation/Passwords.h"
#include "generation/RandomSource.h"

namespace keyloom {
namespace {

constexpr std::int32_t kGuidTextLength = 4096;

struct Needs {
  std::array<bool, TextKindCount> text{};
  std::array<bool, TextKindCount> hash{};
  bool Text(TextKind kind) const { return text[static_cast<std::size_t>(kind)]; }
};

Needs NeedsOf(const RunSettings& s, std::span<const ShownText> shown) {
  Needs needs;
  for (const ShownText& t : shown) {
    needs.text[static_cast<std::size_t>(t.kind)] = true;
    needs.hash[static_cast<std::size_t>(t.kind)] = t.hashed;
  }
  // The case variants are made from the simple password. Unless a character-set option chose
  // its rule, the custom password is the complex one itself, and the report's line labelled
  // Complex reads it under either name.
  if (needs.Text(TextKind::SimpleLower) || needs.Text(TextKind::SimpleUpper)) {
    needs.text[static_cast<std::size_t>(TextKind::Simple)] = true;
  }
  if (s.Mode == CharSetMode::Default) {
    constexpr auto kComplex = static_cast<std::size_t>(TextKind::Complex);
    constexpr auto kCustom = static_cast<std::size_t>(TextKind::Custom);
    needs.text[kComplex] = needs.text[kCustom] = needs.text[kComplex] || needs.text[kCustom];
    needs.hash[kComplex] = needs.hash[kCustom] = needs.hash[kComplex] || needs.hash[kCustom];
  }
  return needs;
}

}  // namespace

RunResults Generate(const RunSettings& s, std::span<const ShownText> shown) {
  const Needs needs = NeedsOf(s, shown);
  // MT19937 must hand every text the words it would take in the full run.
  const bool keep_order = !s.SystemRandomOn;
  const auto made = [&](TextKind kind) { return needs.Text(kind) || keep_order; };
  RandomSource& random = TheRandomSource();
  RunResults r;
  // The order of these steps decides every character drawn for a given seed. A simple or
  // complex password that is not shown is drawn all the same, since how many words it takes
  // depends on the words themselves.
  if (made(TextKind::Simple)) r.SimplePwd = MakeSimplePassword(s.PwdLength);
  if (needs.Text(TextKind::SimpleLower)) r.SimpleLowerPwd = LowerAscii(r.SimplePwd);
  if (needs.Text(TextKind::SimpleUpper)) r.SimpleUpperPwd = UpperAscii(r.SimplePwd);
  if (made(TextKind::Strong)) r.StrongPwd = MakeComplexPassword(s.PwdLength, DefaultExclusionSet());
  if (made(TextKind::Complex)) r.ComplexPwd = MakeComplexPassword(s.PwdLength, s.ExclusionSet);
  switch (s.Mode) {
    case CharSetMode::Exclude:
      if (made(TextKind::Custom)) r.CustomPwd = MakeComplexPassword(s.PwdLength, s.ExclusionSet);
      break;
    case CharSetMode::Include:
      // One word per character, whatever the word.
      if (needs.Text(TextKind::Custom)) {
        r.CustomPwd = MakeCustomPassword(s.PwdLength, s.InclusionSet);
      } else if (keep_order) {
        random.SkipWords(static_cast<std::size_t>(s.PwdLength));
      }
      break;
    case CharSetMode::Default:
      if (needs.Text(TextKind::Custom)) r.CustomPwd = r.ComplexPwd;
      break;
  }
  // The GUID's text takes exactly one word per character.
  if (needs.Text(TextKind::Guid)) {
    r.Guid = MakeGuid(kGuidTextLength);
  } else if (keep_order) {
    random.SkipWords(static_cast<std::size_t>(kGuidTextLength));
  }

  for (const TextKindRow& row : TextKindRows()) {
    if (!needs.hash[static_cast<std::size_t>(row.kind)]) continue;
    // A copy's hash is its original's.
    if (row.kind == TextKind::Custom && s.Mode == CharSetMode::Default) {
      r.CustomHash = r.ComplexHash;
    } else {
      r.*row.hash = MakeHashText(r.*row.text, s.HashName);
    }
  }
  return r;
}

}  // namespace keyloom
