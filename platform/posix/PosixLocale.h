// What a run takes from the user's locale on POSIX: the character set of LC_CTYPE and the
// abbreviated month names of LC_TIME, loaded through the C library only where the locale's
// name does not already settle them.
#pragma once

#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "platform/posix/PosixCodePages.h"

namespace keyloom {

// The name of the locale that setlocale(category, "") would load, found as the C library
// finds it: LC_ALL, then the category's own variable, then LANG, the first that is set and
// not empty; "C" when none is. `category_variable` is "LC_CTYPE" or "LC_TIME".
std::string LocaleNameFromEnvironment(const char* category_variable);

// True for the locales whose set is ASCII or UTF-8 and whose month names are the English
// ones: C, POSIX and C.UTF-8 however its character set is spelt.
bool IsCLocaleName(std::string_view name);

// True when the name itself says the set is UTF-8 (or the locale is C or POSIX, whose ASCII
// counts as UTF-8): "xx_YY.UTF-8", "xx_YY.utf8@modifier". A locale of that name has that
// set, and one that is not installed asks for it all the same.
bool NameSaysUtf8(std::string_view name);

// Where the C library looks up the aliases of locale names ("japanese", "ja_JP").
inline constexpr const char* kLocaleAliasFile = "/usr/share/locale/locale.alias";

// The character set that the locale name `name` asks for, as the C library reads the name: an
// alias from `alias_file` replaced by its value, then the part between "." and "@"; empty when
// the name gives none ("de_DE", "C", or a name with a slash, which the C library refuses).
std::string CharsetOfLocaleName(std::string_view name, const char* alias_file = kLocaleAliasFile);

// The code pages of the set of the LC_CTYPE locale `ctype_name`, with conversions opened by
// `opener` (iconv_open by default). When the name does not settle the set, the process's
// LC_CTYPE is set to that locale, which the multi-byte functions then follow. A locale that
// cannot be loaded gives the set its name asks for, UTF-8 when it asks for none.
PosixCodePages ReadConsoleCodePages(const std::string& ctype_name,
                                    PosixCodePages::ConversionOpener opener = nullptr);

// The abbreviated month names of the LC_TIME locale `time_name`, which becomes the process's
// LC_TIME, tagged with that locale's character set (the ANSI tag when it is the LC_CTYPE
// locale); the English names when the locale cannot be loaded.
MonthNames ReadMonthNames(PosixCodePages& pages, const std::string& ctype_name,
                          const std::string& time_name);

}  // namespace keyloom
