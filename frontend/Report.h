// The result report: the lines a successful run prints, laid out as the settings ask.
#pragma once

#include <vector>

#include "frontend/RunSettings.h"
#include "frontend/TextKinds.h"
#include "platform/TextWriter.h"

namespace keyloom {

// " * Valid password length is from 8 to 4096 (Default = 16)" and an empty line.
void ShowLengthNotice(TextWriter& out);

// The texts the report shows under these settings, each once, in the order it first shows
// them; the JSON report shows the same.
std::vector<ShownText> ShownTexts(const RunSettings& settings);

void ShowReport(TextWriter& out, const RunSettings& settings, const RunResults& results);

}  // namespace keyloom
