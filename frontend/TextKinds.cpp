#include "frontend/TextKinds.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "generation/Passwords.h"
#include "generation/Strength.h"

namespace keyloom {
namespace {

double SimpleBits(const RunSettings& s) {
  return PasswordBits(SimplePoolClasses(s.NoLookAlikesOn), s.PwdLength, s.EveryClassOn);
}
double SimpleVariantBits(const RunSettings& s) {
  return CaseVariantBits(SimplePoolClasses(s.NoLookAlikesOn), s.PwdLength, s.EveryClassOn);
}
double StrongBits(const RunSettings& s) {
  return PasswordBits(ComplexPoolClasses(DefaultExclusionSet(), s.NoLookAlikesOn), s.PwdLength,
                      s.EveryClassOn);
}
double ComplexBits(const RunSettings& s) {
  return PasswordBits(ComplexPoolClasses(s.ExclusionSet, s.NoLookAlikesOn), s.PwdLength,
                      s.EveryClassOn);
}
double CustomBits(const RunSettings& s) {
  if (s.Mode != CharSetMode::Include) return ComplexBits(s);
  return PasswordBits(CustomPoolClasses(s.InclusionSet, s.NoLookAlikesOn), s.PwdLength,
                      s.EveryClassOn);
}
double GuidBits(const RunSettings&) {
  return kGuidBits;
}
double PassphraseTextBits(const RunSettings& s) {
  return PassphraseBits(s.PassphraseWords, s.EveryClassOn);
}

using R = RunResults;

constexpr TextKindRow kRows[] = {
    {TextKind::Simple, "simple", SimpleLabel, SimpleHashLabel, &R::SimplePwd, &R::SimpleHash,
     SimpleBits},
    {TextKind::SimpleLower, "simple_lower", SimpleLowerLabel, SimpleLowerHashLabel,
     &R::SimpleLowerPwd, &R::SimpleLowerHash, SimpleVariantBits},
    {TextKind::SimpleUpper, "simple_upper", SimpleUpperLabel, SimpleUpperHashLabel,
     &R::SimpleUpperPwd, &R::SimpleUpperHash, SimpleVariantBits},
    {TextKind::Strong, "strong", StrongLabel, StrongHashLabel, &R::StrongPwd, &R::StrongHash,
     StrongBits},
    {TextKind::Complex, "complex", ComplexLabel, ComplexHashLabel, &R::ComplexPwd, &R::ComplexHash,
     ComplexBits},
    {TextKind::Custom, "custom", CustomLabel, CustomHashLabel, &R::CustomPwd, &R::CustomHash,
     CustomBits},
    {TextKind::Guid, "guid", GuidLabel, GuidHashLabel, &R::Guid, &R::GuidHash, GuidBits},
    {TextKind::Passphrase, "passphrase", PassphraseLabel, PassphraseHashLabel, &R::Passphrase,
     &R::PassphraseHash, PassphraseTextBits},
};

constexpr bool InKindOrder() {
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    if (static_cast<std::size_t>(kRows[i].kind) != i) return false;
  }
  return true;
}
static_assert(InKindOrder() && std::size(kRows) == TextKindCount,
              "one row for every kind, in the order of TextKind");

}  // namespace

std::span<const TextKindRow> TextKindRows() {
  return kRows;
}

const TextKindRow& RowOf(TextKind kind) {
  return kRows[static_cast<std::size_t>(kind)];
}

std::vector<double> RunBits(const RunSettings& settings, double seed_bits) {
  std::vector<double> bits;
  for (const TextKindRow& row : kRows) {
    const double b = row.bits(settings);
    bits.push_back(settings.SystemRandomOn ? b : CappedBySeed(b, seed_bits));
  }
  return bits;
}

}  // namespace keyloom
