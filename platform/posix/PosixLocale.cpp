#include "platform/posix/PosixLocale.h"

#include <langinfo.h>
#include <locale.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    char d = b[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (d >= 'A' && d <= 'Z') d = static_cast<char>(d - 'A' + 'a');
    if (c != d) return false;
  }
  return true;
}

// The whole file at `path`, empty when it cannot be read. Read with the calls the program
// makes already, so that the rare run that needs it adds no symbol for the loader to bind.
std::string ReadSmallFile(const char* path) {
  constexpr off_t kLargest = 1 << 20;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= kLargest) {
    text.resize(static_cast<std::size_t>(st.st_size));
    const ssize_t n = ::pread(fd, text.data(), text.size(), 0);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  }
  ::close(fd);
  return text;
}

// The value of `name` in the alias file `path` (lines "alias value", "#" for comments, aliases
// compared without regard to case, as the C library reads them), or `name` itself.
std::string ExpandLocaleAlias(std::string_view name, const char* path) {
  const std::string file = ReadSmallFile(path);
  const auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  std::size_t start = 0;
  while (start < file.size()) {
    std::size_t end = file.find('\n', start);
    if (end == std::string::npos) end = file.size();
    const std::string_view line = std::string_view(file).substr(start, end - start);
    start = end + 1;
    std::size_t i = 0;
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i == line.size() || line[i] == '#') continue;
    const std::size_t alias_start = i;
    while (i < line.size() && !is_blank(line[i])) ++i;
    const std::string_view alias = line.substr(alias_start, i - alias_start);
    while (i < line.size() && is_blank(line[i])) ++i;
    const std::size_t value_start = i;
    while (i < line.size() && !is_blank(line[i])) ++i;
    if (i > value_start && SameIgnoringAsciiCase(alias, name)) {
      return std::string(line.substr(value_start, i - value_start));
    }
  }
  return std::string(name);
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
  // The C library refuses a name with a slash, which would name a file, not a locale.
  if (name.find('/') != std::string_view::npos) return {};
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
