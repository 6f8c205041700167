// The length step and the option loop: how the argument list becomes the run settings.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "frontend/OptionTable.h"
#include "frontend/RunSettings.h"

namespace keyloom {

// The integer rule of the length argument: at most 255 characters, leading blanks and tabs,
// an optional sign, an optional base prefix ("$", "x", "X", "0x", "0X" hexadecimal, "%"
// binary, "&" octal), then only digits of that base. Fails on anything else or on a value
// beyond 32 bits; hexadecimal, binary and octal values wrap into the signed range.
bool ParseLength(std::string_view text, std::int32_t& value);

struct ParsedArguments {
  RunSettings settings;
  OptionStop stop = OptionStop::None;
};

// Takes the length from the first argument, then walks the arguments option by option until
// the last or until an option stops the loop. Prints nothing.
ParsedArguments ParseArguments(std::span<const ByteString> arguments);

}  // namespace keyloom
