// The options the command line understands, as rows of data: the texts each one is written
// as, whether it takes the next argument, and what it does to the run settings.
#pragma once

#include <array>
#include <string_view>

#include "bytestring/ByteString.h"
#include "frontend/RunSettings.h"

namespace keyloom {

// How the option loop ended: run to the last argument, or stopped at once by an option.
enum class OptionStop { None, Info, Help, HelpWithCodes, UnknownHashName };

// How an argument is compared with a row's texts.
enum class OptionMatch { FirstThree, WholeArgument };

// What an option is handed besides the settings: its own argument from the fourth character
// on, upper-cased, and the next argument as given when the option takes one.
struct OptionArguments {
  const ByteString& rest;
  const ByteString& value;
};

struct OptionRow {
  // Upper-case texts; unused places are empty.
  std::array<std::string_view, 4> texts;
  OptionMatch match;
  bool takes_value;
  // Changes the settings and says whether the loop goes on. The loop itself marks the
  // parameters valid after every option that lets it go on.
  OptionStop (*apply)(RunSettings& settings, const OptionArguments& arguments);
};

// The first row, in the table's order, that an upper-cased argument matches; nullptr when the
// argument is no option.
const OptionRow* FindOption(const ByteString& upper_argument);

}  // namespace keyloom
