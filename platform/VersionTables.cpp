/*
 * Picks one string table of a file's version information and turns its entries into ANSI
 * "key=value" byte strings. A table whose name matches the translation without regard to ASCII
 * case is chosen. With no match, or with an empty translation, the first table is used. Each entry
 * is cut to kMaxVersionEntryUnits UTF-16 units before encoding.
 */
#include "platform/VersionTables.h"

#include "platform/FileVersionInfo.h"

namespace keyloom {
namespace {

bool SameNameNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i];
    char16_t y = b[i];
    // Only ASCII letters fold, so non-ASCII letters of different case stay unequal.
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

std::u16string_view CutEntry(std::u16string_view entry) {
  if (entry.size() <= kMaxVersionEntryUnits) return entry;
  std::size_t keep = kMaxVersionEntryUnits;
  // If the last unit kept begins a surrogate pair, it is dropped as well, so the cut never splits
  // a pair.
  if (IsHighSurrogate(entry[keep - 1])) --keep;
  return entry.substr(0, keep);
}

}  // namespace

std::vector<ByteString> ChooseVersionEntries(const std::vector<VersionStringTable>& tables,
                                             std::u16string_view translation) {
  // No tables at all is an error, not an empty result.
  if (tables.empty()) throw EVersionInfoError("No string table in the version information");
  const VersionStringTable* chosen = &tables.front();
  if (!translation.empty()) {
    for (const VersionStringTable& table : tables) {
      // Only the first matching table is taken; later tables with the same name are ignored.
      if (SameNameNoCase(table.name, translation)) {
        chosen = &table;
        break;
      }
    }
  }
  std::vector<ByteString> entries;
  entries.reserve(chosen->entries.size());
  for (const auto& [key, value] : chosen->entries) {
    const std::u16string entry = key + u"=" + value;
    entries.emplace_back(EncodeFromUtf16(CutEntry(entry), kAnsiCodePage), kAnsiCodePage);
  }
  return entries;
}

}  // namespace keyloom
