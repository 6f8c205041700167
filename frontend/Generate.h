// The texts of one report, drawn in the fixed order that makes a run reproducible for its
// process id, with only what the report shows made in full.
#pragma once

#include <span>

#include "frontend/RunSettings.h"
#include "frontend/TextKinds.h"

namespace keyloom {

// Makes the texts in `shown` and the hashes it asks for; the other fields stay empty. From
// MT19937 every text consumes its words whether it is shown or not, so that each report draws
// as the full one would; from the system's generator only the texts that are needed draw.
RunResults Generate(const RunSettings& settings, std::span<const ShownText> shown);

}  // namespace keyloom
