// The report that an error nothing handled leaves on standard error: where it arose, its kind
// and message, and the calls that led there. It is made in fixed buffers, so that it can be
// written when memory has run out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/TextWriter.h"

namespace keyloom {

// The code a run ends with after an error that nothing handled.
inline constexpr int kUnhandledErrorExitCode = 217;

// Writes the report; the address where the error arose is the first of `chain`, or zero when
// the chain is empty. A failed write is ignored.
void WriteUnhandledReport(TextWriter& err, std::string_view kind, std::string_view message,
                          const std::uintptr_t* chain, std::size_t length) noexcept;

}  // namespace keyloom
