#include "frontend/Generate.h"

#include <algorithm>
#include <array>

#include "digest/HashText.h"
#include "generation/Guid.h"
#include "generation/Passphrase.h"
#include "generation/Passwords.h"
#include "generation/RandomSource.h"
#include "generation/Strength.h"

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

PasswordRules PasswordRulesOf(const RunSettings& s) {
  const DrawRules plain{.NoLookAlikes = s.NoLookAlikesOn};
  PasswordRules r{plain, plain, plain, plain, s.EveryClassOn};
  if (!s.EveryClassOn) return r;
  // Each password must hold every class its pool holds: the classes the strength of the pool
  // counts too.
  const bool k = s.NoLookAlikesOn;
  const PoolClasses simple = SimplePoolClasses(k);
  const PoolClasses strong = ComplexPoolClasses(DefaultExclusionSet(), k);
  const PoolClasses complex = ComplexPoolClasses(s.ExclusionSet, k);
  const PoolClasses custom =
      s.Mode == CharSetMode::Include ? CustomPoolClasses(s.InclusionSet, k) : complex;
  r.simple.EveryClass = simple.Held();
  r.strong.EveryClass = strong.Held();
  r.complex.EveryClass = complex.Held();
  r.custom.EveryClass = custom.Held();
  for (const PoolClasses* pool : {&simple, &strong, &complex, &custom}) {
    r.least_chance = std::min(r.least_chance, EveryClassChance(*pool, s.PwdLength));
  }
  return r;
}

RunResults Generate(const RunSettings& s, std::span<const ShownText> shown,
                    const PasswordRules& rules) {
  const Needs needs = NeedsOf(s, shown);
  // MT19937 must hand every text the words it would take in the full run.
  const bool keep_order = !s.SystemRandomOn;
  const auto made = [&](TextKind kind) { return needs.Text(kind) || keep_order; };
  RandomSource& random = TheRandomSource();
  RunResults r;
  // The order of these steps decides every character drawn for a given seed. A simple or
  // complex password that is not shown is drawn all the same, since how many words it takes
  // depends on the words themselves; so is every password under the every-class rule.
  if (made(TextKind::Simple)) r.SimplePwd = MakeSimplePassword(s.PwdLength, rules.simple);
  if (needs.Text(TextKind::SimpleLower)) r.SimpleLowerPwd = LowerAscii(r.SimplePwd);
  if (needs.Text(TextKind::SimpleUpper)) r.SimpleUpperPwd = UpperAscii(r.SimplePwd);
  if (made(TextKind::Strong)) {
    r.StrongPwd = MakeComplexPassword(s.PwdLength, DefaultExclusionSet(), rules.strong);
  }
  if (made(TextKind::Complex)) {
    r.ComplexPwd = MakeComplexPassword(s.PwdLength, s.ExclusionSet, rules.complex);
  }
  switch (s.Mode) {
    case CharSetMode::Exclude:
      if (made(TextKind::Custom)) {
        r.CustomPwd = MakeComplexPassword(s.PwdLength, s.ExclusionSet, rules.custom);
      }
      break;
    case CharSetMode::Include:
      // One word per character, whatever the word, unless the every-class rule draws again.
      if (needs.Text(TextKind::Custom) || (keep_order && rules.every_class)) {
        r.CustomPwd = MakeCustomPassword(s.PwdLength, s.InclusionSet, rules.custom);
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
  // The passphrase comes last, so that asking for one changes none of the texts before it; it
  // takes a fixed number of words.
  if (s.PassphraseWords > 0) {
    if (needs.Text(TextKind::Passphrase)) {
      r.Passphrase = MakePassphrase(s.PassphraseWords, rules.every_class);
    } else if (keep_order) {
      random.SkipWords(PassphraseDraws(s.PassphraseWords, rules.every_class));
    }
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
