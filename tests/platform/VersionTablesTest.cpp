// The rule every platform's version reader hands out entries by: which table it takes, and
// where it cuts an entry, counted in UTF-16 units, around characters of one and two units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FileVersionInfo.h"
#include "platform/VersionTables.h"

namespace keyloom {
namespace {

// Builds a string table of the given name that holds one key and its value, so each case changes
// only what the cut or the choice depends on.
VersionStringTable Table(std::u16string name, std::u16string key, std::u16string value) {
  return VersionStringTable{std::move(name), {{std::move(key), std::move(value)}}};
}

// Runs the choice and returns its single entry as bytes in the form key=value; a count other than
// one fails the test, and an empty result gives an empty string instead of reading front() of
// nothing.
std::string OnlyEntry(const std::vector<VersionStringTable>& tables,
                      std::u16string_view translation = u"") {
  const std::vector<ByteString> entries = ChooseVersionEntries(tables, translation);
  EXPECT_EQ(entries.size(), 1u);
  return entries.empty() ? std::string() : entries.front().Bytes();
}

TEST(VersionTables, CutCountsUtf16UnitsAndKeepsNoHalfPair) {
  // "K=" and a value: the entry's units are 2 + value units.
  const std::u16string pair = u"\U0001F511";  // two units
  const std::string pair_utf8 = "\xF0\x9F\x94\x91";
  struct Case {
    const char* name;
    std::u16string value;
    std::string expected_value;
  };
  // With the two units of "K=", a value of 253 units makes exactly 255. So 251 a's and the pair
  // end the pair at unit 255, and it stays. With 252 a's the pair spans units 255 and 256, so both
  // of its units go.
  const Case cases[] = {
      {"exactly 255 units", std::u16string(253, u'a'), std::string(253, 'a')},
      {"one unit over", std::u16string(254, u'a'), std::string(253, 'a')},
      {"a pair ending at unit 255", std::u16string(251, u'a') + pair + u"b",
       std::string(251, 'a') + pair_utf8},
      {"a pair across units 255 and 256", std::u16string(252, u'a') + pair + u"b",
       std::string(252, 'a')},
      {"a pair starting at unit 256", std::u16string(253, u'a') + pair, std::string(253, 'a')},
      {"two-byte characters count one unit each", std::u16string(300, u'\u00E9'),
       [] {
         std::string s;
         // Each é is one UTF-16 unit but two UTF-8 bytes, so 2 + 253 units reach the limit of 255.
         for (int i = 0; i < 253; ++i) s += "\xC3\xA9";
         return s;
       }()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OnlyEntry({Table(u"040904B0", u"K", c.value)}), "K=" + c.expected_value) << c.name;
  }
}

TEST(VersionTables, TakesTheTableTheTranslationNamesElseTheFirst) {
  const std::vector<VersionStringTable> tables = {Table(u"040904B0", u"A", u"first"),
                                                  Table(u"040704e4", u"A", u"second")};
  EXPECT_EQ(OnlyEntry(tables, u"040704E4"), "A=second") << "name compared without case";
  EXPECT_EQ(OnlyEntry(tables, u"041104B0"), "A=first") << "no table of that name";
  EXPECT_EQ(OnlyEntry(tables, u""), "A=first") << "no translation";
  // An empty list of tables throws rather than giving no entries.
  EXPECT_THROW(ChooseVersionEntries({}, u"040904B0"), EVersionInfoError);
}

}  // namespace
}  // namespace keyloom
