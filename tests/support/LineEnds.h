// Line ends of the platform's programs ("\r\n" on Windows, "\n" elsewhere), checked and taken
// off, so that one expected text with "\n" serves every platform.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace keyloom::testing {

#ifdef _WIN32
inline constexpr std::string_view kLineEnd = "\r\n";
#else
inline constexpr std::string_view kLineEnd = "\n";
#endif

// `text` with every line end written as "\n". A line end of the other platform's kind, a
// lone CR on Windows or text after the last line end fails the calling test.
std::string PlainLineEnds(std::string_view text);

// The lines of `text`, checked as PlainLineEnds checks them, without their ends.
std::vector<std::string> Lines(std::string_view text);

}  // namespace keyloom::testing
