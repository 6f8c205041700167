#include "platform/posix/PosixLocale.h"

#include <langinfo.h>
#include <locale.h>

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

// The C library compares set names with everything but letters and digits left out and the
// letters lower-cased, so that UTF-8, utf8 and UTF8 name the same set.
bool IsUtf8Spelling(std::string_view charset) {
  std::string folded;
  for (char c : charset) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) folded += c;
  }
  return folded == "utf8";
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

PosixCodePages ReadConsoleCodePages(const std::string& ctype_name) {
  if (NameSaysUtf8(ctype_name)) return PosixCodePages(kUtf8CodePage);
  // Only LC_CTYPE is set: each category loaded costs file reads at start-up.
  if (std::setlocale(LC_CTYPE, ctype_name.c_str()) == nullptr) return PosixCodePages(kUtf8CodePage);
  return PosixCodePages::ForCharset(::nl_langinfo(CODESET));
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
