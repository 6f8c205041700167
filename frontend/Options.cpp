/*
 * Turns the argument list into RunSettings in two steps. ApplyLengthStep tries to read the first
 * argument as the password length with ParseLength. If it parses, it is used up; otherwise the
 * default length is used, the parameters are marked invalid, and the argument is left for the
 * option loop. ParseArguments then upper-cases each remaining argument and looks it up in the
 * option table. Unmatched arguments are passed over, a matched row's handler runs, and the
 * parameters are marked valid again after each option that lets the loop go on.
 */
#include "frontend/Options.h"

namespace keyloom {
namespace {

constexpr std::size_t kMaxNumberText = 255;

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  // 99 is at least every base, so the digit >= base check rejects any other character.
  return 99;
}

// Argument number `index`, counted from 1; the empty text beyond the last.
ByteString ArgumentAt(std::span<const ByteString> arguments, int index) {
  const auto position = static_cast<std::size_t>(index);
  return index >= 1 && position <= arguments.size() ? arguments[position - 1] : ByteString();
}

// Takes the length from the first argument; returns the position of the first argument left
// for the option loop (1 or 2).
int ApplyLengthStep(std::span<const ByteString> arguments, RunSettings& s) {
  int next_index = 1;
  if (!arguments.empty()) {
    std::int32_t value = 0;
    if (ParseLength(arguments.front().View(), value)) {
      s.PwdLength = value;
      next_index = 2;
    } else {
      s.PwdLength = kDefaultPwdLength;
      s.LengthValid = false;
      s.ParamsValid = false;
    }
  }
  s.LengthColumn = ByteString();
  // A length that parses but is out of range falls back to the default and clears LengthValid, but
  // leaves ParamsValid as it was.
  if (s.PwdLength < kShortestPwdLength || s.PwdLength > kLongestPwdLength) {
    s.LengthValid = false;
    s.PwdLength = kDefaultPwdLength;
  }
  // LengthText ends in the column gap so that UseColumns can use it unchanged as a column.
  s.LengthText = DecimalText(s.PwdLength) + kColumnGap;
  return next_index;
}

}  // namespace

bool ParseLength(std::string_view text, std::int32_t& value) {
  if (text.size() > kMaxNumberText) return false;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  } else if (i < text.size() && text[i] == '%') {
    base = 2;
    ++i;
  } else if (i < text.size() && text[i] == '&') {
    base = 8;
    ++i;
  }
  if (i == text.size()) return false;
  // Decimal allows -2147483648 and 2147483647. The other bases allow the full 32 bits, so
  // "$FFFFFFFF" is 0xFFFFFFFF, which the cast turns into -1.
  const std::uint64_t limit =
      base != 10 ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i]);
    if (digit >= base) return false;
    magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (magnitude > limit) return false;
  }
  std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
  // The negation is done in unsigned arithmetic, so "-2147483648" gives exactly INT32_MIN without
  // signed overflow.
  if (negative) bits = 0u - bits;
  value = static_cast<std::int32_t>(bits);
  return true;
}

ParsedArguments ParseArguments(std::span<const ByteString> arguments) {
  ParsedArguments parsed;
  RunSettings& s = parsed.settings;
  int index = ApplyLengthStep(arguments, s);
  // The body runs at least once. With no arguments it sees the empty text, which matches no row,
  // and the loop ends.
  do {
    const ByteString given = ArgumentAt(arguments, index);
    const ByteString argument = UpperAscii(given);
    if (const OptionRow* row = FindOption(argument)) {
      // Reading the value advances index past it, so the value is never looked up as an option. A
      // missing value gives the empty text.
      const ByteString value = row->takes_value ? ArgumentAt(arguments, ++index) : ByteString();
      // The upper-cased and the as-given text from the fourth character on are passed to the
      // handler together.
      parsed.stop = row->apply(s, {argument.Sub(3), value, given.Sub(3)});
      if (parsed.stop != OptionStop::None) return parsed;
      s.ParamsValid = true;
    }
    ++index;
  } while (static_cast<std::size_t>(index) <= arguments.size());
  return parsed;
}

}  // namespace keyloom
