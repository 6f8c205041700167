// The kinds of text a report can show, one row each: the name JSON gives it, its labels and
// its place in the run's results, and how strong the run's settings make it.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "frontend/RunSettings.h"

namespace keyloom {

enum class TextKind : std::size_t {
  Simple,
  SimpleLower,
  SimpleUpper,
  Strong,
  Complex,
  Custom,
  Guid
};
inline constexpr std::size_t TextKindCount = 7;

struct TextKindRow {
  TextKind kind;
  std::string_view json_name;
  // The labels of the text's own line and of its hash's line in the verbose layout.
  Label label;
  Label hash_label;
  ByteString RunResults::*text;
  ByteString RunResults::*hash;
  // Bits of a text of this kind under the run's settings, before the seed's cap.
  double (*bits)(const RunSettings& settings);
};

// Every kind, in the order of TextKind.
std::span<const TextKindRow> TextKindRows();
const TextKindRow& RowOf(TextKind kind);

// A text that a report shows, and whether its hash is shown beside it.
struct ShownText {
  TextKind kind;
  bool hashed;
};

// The strength of each kind for this run, indexed by TextKind: capped by `seed_bits` unless
// the run draws from the system's generator.
std::vector<double> RunBits(const RunSettings& settings, double seed_bits);

}  // namespace keyloom
