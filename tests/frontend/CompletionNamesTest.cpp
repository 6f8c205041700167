// The shell completions offer after -$: exactly the hash names the program accepts, and every
// option of the option table.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "frontend/OptionTable.h"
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

std::string FileText(const char* path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::stringstream whole;
  whole << in.rdbuf();
  return whole.str();
}

// Whether `text` holds `before`, `option` and `after` one right after the other.
bool Contains(const std::string& text, std::string_view before, std::string_view option,
              std::string_view after) {
  std::string piece;
  piece.append(before).append(option).append(after);
  return text.find(piece) != std::string::npos;
}

// Each row of the option table is offered by every shell in one of its spellings: a word of
// bash's list, a zsh entry ('-x:description' or '-x' alone), a fish option (-o x, or -l name
// for one written with two hyphens).
TEST(CompletionNamesTest, EachShellOffersEveryOption) {
  const std::string bash = FileText(KEYLOOM_SOURCE_DIR "/packaging/keyloom.bash-completion");
  const std::string zsh = FileText(KEYLOOM_SOURCE_DIR "/packaging/_keyloom");
  const std::string fish = FileText(KEYLOOM_SOURCE_DIR "/packaging/keyloom.fish");
  std::smatch list;
  ASSERT_TRUE(std::regex_search(bash, list, std::regex("_keyloom_options='([^']*)'")));
  std::string bash_words = " ";
  bash_words.append(list[1].str()).append(" ");
  for (const OptionRow& row : OptionRows()) {
    bool in_bash = false, in_zsh = false, in_fish = false;
    for (std::string_view text : row.texts) {
      if (text.empty() || text[0] != '-') continue;
      std::string o(text);
      for (char& c : o) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      in_bash = in_bash || Contains(bash_words, " ", o, " ");
      in_zsh = in_zsh || Contains(zsh, "'", o, ":") || Contains(zsh, "\"", o, ":") ||
               Contains(zsh, "'", o, "'");
      const bool long_form = o.rfind("--", 0) == 0;
      const std::string_view name = std::string_view(o).substr(long_form ? 2 : 1);
      in_fish = in_fish ||
                (long_form ? Contains(fish, "-l ", name, " ")
                           : Contains(fish, "-o ", name, " ") || Contains(fish, "-o '", name, "'"));
    }
    EXPECT_TRUE(in_bash) << "bash offers no spelling of " << row.texts[0];
    EXPECT_TRUE(in_zsh) << "zsh offers no spelling of " << row.texts[0];
    EXPECT_TRUE(in_fish) << "fish offers no spelling of " << row.texts[0];
  }
}

}  // namespace
}  // namespace keyloom
