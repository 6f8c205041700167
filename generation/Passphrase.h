// Passphrases: words drawn from the compiled-in word list, joined by hyphens.
#pragma once

#include <cstdint>

#include "bytestring/ByteString.h"

namespace keyloom {

// `words` words, each drawn with RandomBelow(kWordListSize), in lower case and joined by "-".
// With `every_class` each word begins with a capital, and one digit (0-9) follows one word;
// the word and then the digit are drawn after the words, one word of the source each.
ByteString MakePassphrase(std::int32_t words, bool every_class);

}  // namespace keyloom
