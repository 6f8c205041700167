// The word list passphrases are drawn from: the EFF large word list, compiled into the program.
#pragma once

#include <cstdint>
#include <string_view>

namespace keyloom {

// 6^5 words, one for each throw of five dice.
inline constexpr std::int32_t kWordListSize = 7776;

// Word number `index` (0 to kWordListSize - 1) in the list's own order: lower-case letters,
// four of the words with a hyphen inside.
std::string_view WordAt(std::int32_t index);

}  // namespace keyloom
