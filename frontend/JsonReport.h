// The report as JSON Lines: one object per report, on one line, in ASCII whatever the code
// page, for programs to read.
#pragma once

#include <span>
#include <string>

#include "frontend/RunSettings.h"
#include "frontend/TextKinds.h"
#include "platform/TextWriter.h"

namespace keyloom {

// A JSON string of the text's UTF-8 form: quotes and backslashes escaped, every control
// character and every character beyond ASCII as \uXXXX (a surrogate pair beyond the BMP).
std::string JsonString(const ByteString& text);

// A figure of bits with at most two decimals, as a JSON number.
std::string JsonBits(double bits);

// {"length":..,"algorithm":..,"source":..,"texts":[{"kind":..,"text":..,"hash":..,"bits":..}]}
// with the texts of `shown` in its order; "hash" only for those shown with their hash.
// `bits` holds the strength of each kind, indexed by TextKind.
void ShowJsonReport(TextWriter& out, const RunSettings& settings, const RunResults& results,
                    std::span<const ShownText> shown, std::span<const double> bits);

}  // namespace keyloom
