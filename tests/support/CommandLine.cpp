#include "tests/support/CommandLine.h"

namespace keyloom::testing {
namespace {

// Backslashes are plain characters except before a quote; an argument in quotes doubles
// those and escapes the quote, and doubles a closing run so that it does not escape the end.
void AppendQuoted(std::string& line, const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
    line += arg;
    return;
  }
  line += '"';
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      line.append(2 * backslashes + 1, '\\');
    } else {
      line.append(backslashes, '\\');
    }
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, '\\');
  line += '"';
}

}  // namespace

std::string QuoteCommandLine(const std::string& program, const std::vector<std::string>& args) {
  std::string line;
  AppendQuoted(line, program);
  for (const std::string& arg : args) {
    line += ' ';
    AppendQuoted(line, arg);
  }
  return line;
}

}  // namespace keyloom::testing
