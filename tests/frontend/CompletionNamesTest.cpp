// The shell completions offer after -$: exactly the hash names the program accepts.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "frontend/RunSettings.h"

namespace keyloom {
namespace {

struct CompletionFile {
  const char* path;
  // Matches the one line of the file that lists the names; group 1 holds them, blank-separated.
  const char* names_line;
};

std::set<std::string> NamesIn(const CompletionFile& file) {
  std::ifstream in(file.path);
  EXPECT_TRUE(in) << file.path;
  const std::regex pattern(file.names_line);
  std::set<std::string> names;
  int lines = 0;
  for (std::string line; std::getline(in, line);) {
    std::smatch match;
    if (!std::regex_match(line, match, pattern)) continue;
    ++lines;
    std::istringstream words(match[1].str());
    for (std::string word; words >> word;) names.insert(word);
  }
  EXPECT_EQ(lines, 1) << file.path << " should list the names on exactly one line";
  return names;
}

TEST(CompletionNamesTest, EachShellOffersTheAcceptedNames) {
  std::set<std::string> accepted;
  for (const ByteString& name : HashNames()) accepted.insert(name.Bytes());
  const CompletionFile files[] = {
      {KEYLOOM_SOURCE_DIR "/packaging/keyloom.bash-completion", "_keyloom_hash_names='(.*)'"},
      {KEYLOOM_SOURCE_DIR "/packaging/_keyloom", "local -a names=\\((.*)\\)"},
      {KEYLOOM_SOURCE_DIR "/packaging/keyloom.fish", " *set -l names (.*)"},
  };
  for (const CompletionFile& file : files) {
    EXPECT_EQ(NamesIn(file), accepted) << file.path;
  }
}

}  // namespace
}  // namespace keyloom
