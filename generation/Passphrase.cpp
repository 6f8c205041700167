/*
 * Builds a hyphen-joined passphrase from words drawn off the word list, optionally capitalising
 * each word and adding one digit after a randomly chosen word. PassphraseDraws counts how many
 * random draws that takes.
 */
#include "generation/Passphrase.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generation/RandomSource.h"
#include "generation/WordList.h"

namespace keyloom {

ByteString MakePassphrase(std::int32_t words, bool every_class) {
  // A count of zero or less gives an empty text and draws nothing, which matches PassphraseDraws
  // returning 0.
  if (words <= 0) return ByteString(std::string(), kAnsiCodePage);
  std::vector<std::string_view> chosen;
  chosen.reserve(static_cast<std::size_t>(words));
  // All the words are drawn first, and then the digit's position and its value, in the order the
  // header promises.
  for (std::int32_t i = 0; i < words; ++i) chosen.push_back(WordAt(RandomBelow(kWordListSize)));
  std::int32_t digit_after = -1;
  char digit = '0';
  if (every_class) {
    // The position falls in 0..words-1, so exactly one word is followed by the digit; for example,
    // with 4 words it is drawn from 0..3.
    digit_after = RandomBelow(words);
    digit = static_cast<char>('0' + RandomBelow(10));
  }

  std::string text;
  for (std::int32_t i = 0; i < words; ++i) {
    if (i > 0) text += '-';
    std::string_view word = chosen[static_cast<std::size_t>(i)];
    if (every_class) {
      // Every word of the list begins with a lower-case letter.
      text += static_cast<char>(word.front() - 'a' + 'A');
      word.remove_prefix(1);
    }
    text += word;
    if (i == digit_after) text += digit;
  }
  return ByteString(std::move(text), kAnsiCodePage);
}

std::size_t PassphraseDraws(std::int32_t words, bool every_class) {
  if (words <= 0) return 0;
  // For example, 5 words under the every-class rule take 7 draws.
  return static_cast<std::size_t>(words) + (every_class ? 2 : 0);
}

}  // namespace keyloom
