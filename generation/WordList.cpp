#include "generation/WordList.h"

#include <array>
#include <cstddef>

namespace keyloom {
namespace {

// Every word followed by a line feed, in one literal: the table below holds 16-bit offsets
// into it, so the list needs no relocation when the program is loaded.
constexpr char kWordText[] =
#include "generation/EffLargeWordList.inc"
    ;

using WordStarts = std::array<std::uint16_t, kWordListSize + 1>;

// Where each word begins, and one past the last word's line feed at the end.
constexpr WordStarts FindWordStarts() {
  WordStarts starts{};
  std::size_t word = 0;
  starts[0] = 0;
  for (std::size_t i = 0; i + 1 < sizeof kWordText; ++i) {
    if (kWordText[i] == '\n') starts[++word] = static_cast<std::uint16_t>(i + 1);
  }
  return starts;
}

constexpr WordStarts kWordStarts = FindWordStarts();

static_assert(sizeof kWordText - 1 < 65536, "offsets are 16-bit");
static_assert(kWordStarts[kWordListSize] == sizeof kWordText - 1,
              "the list holds exactly kWordListSize words, each ended by a line feed");

}  // namespace

std::string_view WordAt(std::int32_t index) {
  const auto i = static_cast<std::size_t>(index);
  const std::size_t start = kWordStarts[i];
  return std::string_view(kWordText + start, kWordStarts[i + 1] - start - 1);
}

}  // namespace keyloom
