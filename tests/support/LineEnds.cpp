/*
 * Checks that text uses this platform's line end (kLineEnd) throughout and ends with one,
 * reporting each stray end as a test failure, and returns it with plain LF ends for Lines to
 * split.
 */
#include "tests/support/LineEnds.h"

#include <gtest/gtest.h>

namespace keyloom::testing {

std::string PlainLineEnds(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool at_crlf = text.substr(i, 2) == "\r\n";
    // With CR LF ends, "a\r\nb\r\n" becomes "a\nb\n"; a lone CR or LF is reported but kept.
    if (kLineEnd == "\r\n") {
      if (at_crlf) {
        plain += '\n';
        ++i;
        continue;
      }
      if (text[i] == '\n' || text[i] == '\r') {
        ADD_FAILURE() << "a lone " << (text[i] == '\n' ? "LF" : "CR") << " at byte " << i;
      }
    } else if (at_crlf) {
      ADD_FAILURE() << "CR LF at byte " << i;
    }
    plain += text[i];
  }
  if (!plain.empty() && plain.back() != '\n') {
    ADD_FAILURE() << "text after the last line end: " << plain.substr(plain.find_last_of('\n') + 1);
  }
  return plain;
}

std::vector<std::string> Lines(std::string_view text) {
  const std::string plain = PlainLineEnds(text);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final LF yields no empty last line: "a\n\nb\n" gives "a", "" and "b".
  while (start < plain.size()) {
    std::size_t end = plain.find('\n', start);
    if (end == std::string::npos) end = plain.size();
    lines.push_back(plain.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace keyloom::testing
