// The block reader of version resources against the version API: fixture programs whose
// resources come from the same generator as keyloom.exe's hold the tables and entries that
// VerQueryValue finds.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windows/VersionResource.h"
#include "tests/support/TestPaths.h"

namespace keyloom {
namespace {

using testing::FixturePath;

// The bytes of a file's version resource, as the version API hands them out.
std::vector<char> FileResource(const std::string& path) {
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeA(path.c_str(), &ignored);
  std::vector<char> buffer(size);
  if (size == 0 || !::GetFileVersionInfoA(path.c_str(), 0, size, buffer.data())) buffer.clear();
  return buffer;
}

std::u16string QueryText(std::vector<char>& resource, const std::u16string& sub_block) {
  const std::wstring wide(sub_block.begin(), sub_block.end());
  void* value = nullptr;
  UINT length = 0;
  if (!::VerQueryValueW(resource.data(), wide.c_str(), &value, &length) || value == nullptr) {
    return u"<absent>";
  }
  const auto* text = static_cast<const wchar_t*>(value);
  std::u16string out;
  for (UINT i = 0; i < length && text[i] != L'\0'; ++i)
    out.push_back(static_cast<char16_t>(text[i]));
  return out;
}

std::string Narrow(const std::u16string& text) {
  return std::string(text.begin(), text.end());
}

// Every table and entry the block reader lists is one VerQueryValue finds by its path, with
// the same value.
TEST(VersionResource, ListsWhatVerQueryValueFinds) {
  for (const char* file : {"two-tables.exe", "first-table.exe", "unmatched-translation.exe",
                           "quoted.exe", "no-version.exe"}) {
    std::vector<char> resource = FileResource(FixturePath(file));
    if (std::string(file) == "no-version.exe") {
      EXPECT_TRUE(resource.empty());
      continue;
    }
    ASSERT_FALSE(resource.empty()) << file;
    const auto tables = ReadVersionStringTables(std::string_view(resource.data(), resource.size()));
    ASSERT_FALSE(tables.empty()) << file;
    std::size_t entries = 0;
    for (const VersionStringTable& table : tables) {
      EXPECT_EQ(table.name.size(), 8u);
      for (const auto& [key, value] : table.entries) {
        ++entries;
        EXPECT_EQ(QueryText(resource, u"\\StringFileInfo\\" + table.name + u"\\" + key), value)
            << file << " " << Narrow(table.name) << " " << Narrow(key);
      }
    }
    EXPECT_GE(entries, 3u) << file;
  }
}

TEST(VersionResource, TheTablesOfTheFixturesInOrder) {
  std::vector<char> resource = FileResource(FixturePath("two-tables.exe"));
  const auto tables = ReadVersionStringTables(std::string_view(resource.data(), resource.size()));
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0].name, u"040904B0");
  EXPECT_EQ(tables[1].name, u"040704e4");
  ASSERT_EQ(tables[1].entries.size(), 5u);
  EXPECT_EQ(tables[1].entries[4].first, u"Comments");
  EXPECT_EQ(tables[1].entries[3].second, u"Copyright \u00A9 2024 Fixture");
}

}  // namespace
}  // namespace keyloom
