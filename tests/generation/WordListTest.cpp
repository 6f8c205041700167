#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "digest/HashText.h"
#include "generation/WordList.h"

namespace keyloom {
namespace {

// The list as the EFF publishes it: before each word the five dice throws that choose it
// (1 to 6, the last throw counting fastest) and a tab, each line ended by a line feed.
std::string PublishedForm() {
  std::string text;
  for (std::int32_t i = 0; i < kWordListSize; ++i) {
    std::string dice(5, '1');
    for (std::int32_t rest = i, d = 4; d >= 0; rest /= 6, --d) {
      dice[static_cast<std::size_t>(d)] = static_cast<char>('1' + rest % 6);
    }
    text += dice + '\t' + std::string(WordAt(i)) + '\n';
  }
  return text;
}

TEST(WordListTest, HoldsThePublishedListWordForWord) {
  // The SHA-256 of https://www.eff.org/files/2016/07/18/eff_large_wordlist.txt.
  EXPECT_EQ(MakeHashText(ByteString(PublishedForm()), "SHA256").Bytes(),
            "[addd35536511597a02fa0a9ff1e5284677b8883b83e986e43f15a3db996b903e]");
  EXPECT_EQ(WordAt(0), "abacus");
  EXPECT_EQ(WordAt(kWordListSize - 1), "zoom");
}

TEST(WordListTest, EqualsTheListOfDebiansDicewarePackage) {
#ifdef _WIN32
  GTEST_SKIP() << "Debian's diceware package is compared in the Linux build";
#else
  const char* const path = "/usr/lib/python3/dist-packages/diceware/wordlists/wordlist_en_eff.txt";
  std::ifstream file(path, std::ios::binary);
  if (!file) GTEST_SKIP() << path << " is missing: Debian's diceware package is not installed";
  std::ostringstream debian;
  debian << file.rdbuf();
  EXPECT_EQ(debian.str(), PublishedForm());
#endif
}

}  // namespace
}  // namespace keyloom
