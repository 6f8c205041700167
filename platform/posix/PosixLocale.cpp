#include "platform/posix/PosixLocale.h"

#include <langinfo.h>
#include <locale.h>

#include <strings.h>

#include <cstdio>
#include <cstdlib>

namespace keyloom {
namespace {

// The character-set part of a locale name, language[_territory][.set][@modifier].
std::string_view CharsetPart(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return {};
  const std::size_t at = name.find('@', dot);
  return name.substr(dot + 1, at == std::string_view::npos ? std::string_view::npos : at - dot - 1);
}

bool IsUtf8Spelling(std::string_view charset) {
  return NormalizedCharsetName(charset) == "utf8";
}

// The value of `name` in the alias file `path` (lines "alias value", "#" for comments, aliases
// compared without regard to case, as the C library reads them), or `name` itself.
std::string ExpandLocaleAlias(std::string_view name, const char* path) {
  std::FILE* file = std::fopen(path, "re");
  if (file == nullptr) return std::string(name);
  std::string value(name);
  char line[512];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    const std::string_view text(line);
    const auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    if (i == text.size() || text[i] == '#') continue;
    const std::size_t alias_start = i;
    while (i < text.size() && !is_blank(text[i])) ++i;
    const std::string_view alias = text.substr(alias_start, i - alias_start);
    while (i < text.size() && is_blank(text[i])) ++i;
    const std::size_t value_start = i;
    while (i < text.size() && !is_blank(text[i])) ++i;
    if (i == value_start || alias.size() != name.size() ||
        ::strncasecmp(alias.data(), name.data(), name.size()) != 0) {
      continue;
    }
    value = text.substr(value_start, i - value_start);
    break;
  }
  std::fclose(file);
  return value;
}

// The character set of the locale `name`: LC_CTYPE is switched to it for the look-up and back.
// The statically linked C library fills a locale object with the C locale's data, so a
// locale object would give the right set only in a dynamically linked program.
CodePage PageOfLocale(PosixCodePages& pages, const std::string& name) {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string restore = current != nullptr ? current : "C";
  if (std::setlocale(LC_CTYPE, name.c_str()) == nullptr) return kAnsiCodePage;
  const CodePage page = pages.PageOfCharset(::nl_langinfo(CODESET));
  std::setlocale(LC_CTYPE, restore.c_str());
  return page;
}

}  // namespace

std::string LocaleNameFromEnvironment(const char* category_variable) {
  for (const char* variable : {"LC_ALL", category_variable, "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

bool IsCLocaleName(std::string_view name) {
  if (name == "C" || name == "POSIX") return true;
  return name.substr(0, 2) == "C." && name.find('@') == std::string_view::npos &&
         IsUtf8Spelling(name.substr(2));
}

bool NameSaysUtf8(std::string_view name) {
  return IsCLocaleName(name) || IsUtf8Spelling(CharsetPart(name));
}

std::string CharsetOfLocaleName(std::string_view name, const char* alias_file) {
  return std::string(CharsetPart(ExpandLocaleAlias(name, alias_file)));
}

PosixCodePages ReadConsoleCodePages(const std::string& ctype_name,
                                    PosixCodePages::ConversionOpener opener) {
  if (NameSaysUtf8(ctype_name)) return PosixCodePages(kUtf8CodePage, opener);
  // Only LC_CTYPE is set: each category loaded costs file reads at start-up.
  if (std::setlocale(LC_CTYPE, ctype_name.c_str()) != nullptr) {
    return PosixCodePages::ForCharset(::nl_langinfo(CODESET), opener);
  }
  // A locale that cannot be loaded (not installed, or, without the C library's conversion
  // modules, one whose name spells its set otherwise than the locale does) still names the set
  // the terminal shows; one that names none leaves the C locale, whose ASCII counts as UTF-8.
  const std::string charset = CharsetOfLocaleName(ctype_name);
  if (charset.empty()) return PosixCodePages(kUtf8CodePage, opener);
  return PosixCodePages::ForCharset(charset, opener);
}

MonthNames ReadMonthNames(PosixCodePages& pages, const std::string& ctype_name,
                          const std::string& time_name) {
  static constexpr nl_item kItems[12] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
                                         ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
  MonthNames names = EnglishMonthNames();
  if (IsCLocaleName(time_name)) return names;
  // Only LC_TIME is set (a locale object holds the C locale's names when the C library is
  // linked statically).
  if (std::setlocale(LC_TIME, time_name.c_str()) == nullptr) return names;
  // The names come in LC_TIME's character set, which need not be the console's.
  const CodePage page = time_name == ctype_name   ? kAnsiCodePage
                        : NameSaysUtf8(time_name) ? kUtf8CodePage
                                                  : PageOfLocale(pages, time_name);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const char* text = ::nl_langinfo(kItems[i]);
    if (text != nullptr && *text != '\0') names[i] = ByteString(std::string_view(text), page);
  }
  return names;
}

}  // namespace keyloom
