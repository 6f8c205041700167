// The options the command line understands, as rows of data: the texts each one is written
// as, whether it takes the next argument, and what it does to the run settings.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "bytestring/ByteString.h"
#include "frontend/RunSettings.h"

namespace keyloom {

// How the option loop ended: run to the last argument, or stopped at once by an option.
// RefusedValue: the option could not use its value and left the line for standard error in
// RunSettings::Refusal.
enum class OptionStop {
  None,
  Info,
  Help,
  HelpWithCodes,
  UnknownHashName,
  RefusedValue,
  HelpWithAdditions,
  Version
};

// How an argument is compared with a row's texts.
enum class OptionMatch { FirstThree, WholeArgument };

// What an option is handed besides the settings: its own argument from the fourth character
// on, upper-cased and as given, and the next argument as given when the option takes one.
struct OptionArguments {
  const ByteString& rest;
  const ByteString& value;
  const ByteString& given_rest;
};

// How the help screen's section on the options this project added shows one of them: the
// option as it is written and one line on what it does. Empty for the original options.
struct OptionHelp {
  std::string_view usage;
  std::string_view text;
};

struct OptionRow {
  // Upper-case texts; unused places are empty.
  std::array<std::string_view, 4> texts;
  OptionMatch match;
  bool takes_value;
  // Changes the settings and says whether the loop goes on. The loop itself marks the
  // parameters valid after every option that lets it go on.
  OptionStop (*apply)(RunSettings& settings, const OptionArguments& arguments);
  OptionHelp help = {};
};

// The first row, in the table's order, that an upper-cased argument matches; nullptr when the
// argument is no option.
const OptionRow* FindOption(const ByteString& upper_argument);

// Every row, in the table's order.
std::span<const OptionRow> OptionRows();

}  // namespace keyloom
