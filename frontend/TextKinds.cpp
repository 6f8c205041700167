/*
 * Builds the table of text kinds: for each kind, its JSON name, its two labels, pointers to its
 * text and its hash in RunResults, and a function that gives its strength in bits from the run's
 * settings. A compile-time check keeps the table in TextKind order, so RowOf can index it directly
 * by the kind's value. RunBits walks the rows in that order and caps each strength by the seed's
 * bits, unless the system generator supplies the words.
 */
#include "frontend/TextKinds.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "generation/Passwords.h"
#include "generation/Strength.h"

namespace keyloom {
namespace {

// The simple places after the case mapping that makes a variant: a letter then stands for
// both of its cases, so it weighs twice a digit.
std::vector<std::string> SimplePlacesMapped(ByteString (*map)(ByteString)) {
  // Each place is mapped on its own and duplicates are kept, so under LowerAscii both "A" and "a"
  // become "a" and that letter appears twice in the list.
  std::vector<std::string> places = SimplePlaces();
  for (std::string& place : places) place = map(ByteString(place)).Bytes();
  return places;
}

double Bits(const RunSettings& s, const std::vector<std::string>& places) {
  return TextBits(s.PwdLength, PoolOfPlaces(places));
}

double SimpleBits(const RunSettings& s) {
  return Bits(s, SimplePlaces());
}
double SimpleLowerBits(const RunSettings& s) {
  return Bits(s, SimplePlacesMapped(LowerAscii));
}
double SimpleUpperBits(const RunSettings& s) {
  return Bits(s, SimplePlacesMapped(UpperAscii));
}
double StrongBits(const RunSettings& s) {
  // Strong texts are always measured against the default exclusion set; only complex texts follow
  // the run's ExclusionSet.
  return Bits(s, ComplexPlaces(DefaultExclusionSet()));
}
double ComplexBits(const RunSettings& s) {
  return Bits(s, ComplexPlaces(s.ExclusionSet));
}
double CustomBits(const RunSettings& s) {
  // Outside Include mode the custom text is measured as a complex one, using the run's exclusion
  // set.
  return s.Mode == CharSetMode::Include ? Bits(s, CustomPlaces(s.InclusionSet)) : ComplexBits(s);
}
double GuidBits(const RunSettings&) {
  return kGuidBits;
}

using R = RunResults;

constexpr TextKindRow kRows[] = {
    {TextKind::Simple, "simple", SimpleLabel, SimpleHashLabel, &R::SimplePwd, &R::SimpleHash,
     SimpleBits},
    {TextKind::SimpleLower, "simple_lower", SimpleLowerLabel, SimpleLowerHashLabel,
     &R::SimpleLowerPwd, &R::SimpleLowerHash, SimpleLowerBits},
    {TextKind::SimpleUpper, "simple_upper", SimpleUpperLabel, SimpleUpperHashLabel,
     &R::SimpleUpperPwd, &R::SimpleUpperHash, SimpleUpperBits},
    {TextKind::Strong, "strong", StrongLabel, StrongHashLabel, &R::StrongPwd, &R::StrongHash,
     StrongBits},
    {TextKind::Complex, "complex", ComplexLabel, ComplexHashLabel, &R::ComplexPwd, &R::ComplexHash,
     ComplexBits},
    {TextKind::Custom, "custom", CustomLabel, CustomHashLabel, &R::CustomPwd, &R::CustomHash,
     CustomBits},
    {TextKind::Guid, "guid", GuidLabel, GuidHashLabel, &R::Guid, &R::GuidHash, GuidBits},
};

constexpr bool InKindOrder() {
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    // Row i must carry kind i, because RowOf uses the kind's value as the index into kRows.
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
    // The results are pushed in row order, which is TextKind order, so they can be indexed by
    // kind. Under SystemRandomOn each figure stands as computed; otherwise every figure goes
    // through CappedBySeed with the same seed_bits.
    bits.push_back(settings.SystemRandomOn ? b : CappedBySeed(b, seed_bits));
  }
  return bits;
}

}  // namespace keyloom
