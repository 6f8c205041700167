// The string tables a version reader finds in a file, and the one rule by which every
// platform's reader chooses a table and hands out its entries.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bytestring/ByteString.h"

namespace keyloom {

struct VersionStringTable {
  std::u16string name;  // language and code page, "LLLLCCCC" in hexadecimal
  std::vector<std::pair<std::u16string, std::u16string>> entries;  // key, value
};

// What one entry, key, "=" and value, may hold in all, counted in UTF-16 units as the
// Windows version resource counts its characters.
inline constexpr std::size_t kMaxVersionEntryUnits = 255;

// The entries of the table whose name equals `translation` without regard to ASCII case, or
// of the first table when none has that name or `translation` is empty: each "key=value",
// cut to kMaxVersionEntryUnits UTF-16 units, in the ANSI code page. A character whose
// surrogate pair the cut would split is left out whole, so no half character reaches the
// conversion. Throws EVersionInfoError when there is no table.
std::vector<ByteString> ChooseVersionEntries(const std::vector<VersionStringTable>& tables,
                                             std::u16string_view translation);

}  // namespace keyloom
