// Passphrases: words drawn from the compiled-in word list, joined by hyphens.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bytestring/ByteString.h"

namespace keyloom {

// `words` words, each drawn with RandomBelow(kWordListSize), in lower case and joined by "-".
// With `every_class` each word begins with a capital, and one digit (0-9) follows one word;
// the word and then the digit are drawn after the words, one word of the source each.
ByteString MakePassphrase(std::int32_t words, bool every_class);

// How many words of the random source MakePassphrase takes: one per word, and two more for the
// digit under the every-class rule.
std::size_t PassphraseDraws(std::int32_t words, bool every_class);

}  // namespace keyloom
