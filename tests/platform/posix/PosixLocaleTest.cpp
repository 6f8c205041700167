// The locale settings of the POSIX platform: which locale the environment names, which names
// settle the character set without loading anything, and the month names a locale gives.
#include "platform/posix/PosixLocale.h"
#include "tests/support/Emulation.h"

#include <locale.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/posix/RefusingOpener.h"

namespace keyloom {
namespace {

// Sets the three variables that name the LC_TIME locale, and puts them back afterwards.
class LocaleEnvironment : public ::testing::Test {
 protected:
  static constexpr const char* kVariables[] = {"LC_ALL", "LC_TIME", "LANG"};
  void SetUp() override {
    for (const char* v : kVariables) {
      const char* value = std::getenv(v);
      saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < saved_.size(); ++i) Set(kVariables[i], saved_[i]);
  }
  static void Set(const char* variable, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(variable, value->c_str(), 1);
    } else {
      ::unsetenv(variable);
    }
  }

 private:
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleEnvironment, TakesTheFirstVariableThatIsSetAndNotEmpty) {
  struct Case {
    std::optional<std::string> all, time, lang;
    const char* expected;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, "C"},
      {"", "", "", "C"},
      {std::nullopt, std::nullopt, "fr_FR.UTF-8", "fr_FR.UTF-8"},
      {std::nullopt, "de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8"},
      {"C.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"},
      {"", "", "fr_FR.UTF-8", "fr_FR.UTF-8"},
  };
  for (const Case& c : cases) {
    Set("LC_ALL", c.all);
    Set("LC_TIME", c.time);
    Set("LANG", c.lang);
    EXPECT_EQ(LocaleNameFromEnvironment("LC_TIME"), c.expected) << c.expected;
  }
}

TEST(LocaleNames, SayWhatTheyCanWithoutLoadingTheLocale) {
  struct Case {
    const char* name;
    bool c_locale;
    bool utf8;
  };
  const Case cases[] = {
      {"C", true, true},
      {"POSIX", true, true},
      {"C.UTF-8", true, true},
      {"C.utf8", true, true},
      {"fr_FR.UTF-8", false, true},
      {"fr_FR.utf8", false, true},
      {"sr_RS.UTF-8@latin", false, true},
      {"de_DE.Utf-8@euro", false, true},
      {"fr_FR", false, false},
      {"fr_FR.ISO-8859-1", false, false},
      {"fr_FR@euro", false, false},
      {"zh_CN.GB18030", false, false},
      {"french", false, false},
      {"C.ISO-8859-1", false, false},
      {"C.UTF-8@modifier", false, true},
      {"c", false, false},
      {"UTF-8", false, false},
      {"xx.UTF-16", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsCLocaleName(c.name), c.c_locale) << c.name;
    EXPECT_EQ(NameSaysUtf8(c.name), c.utf8) << c.name;
  }
}

TEST(LocaleNames, NameTheSetTheyAskForAsTheCLibraryReadsThem) {
  const std::string aliases = ::testing::TempDir() + "locale.alias";
  std::FILE* file = std::fopen(aliases.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs("# japanese ja_JP.SJIS\n\n  japanese\tja_JP.eucJP\nja_JP ja_JP.eucJP\nkorean\n", file);
  std::fclose(file);
  struct Case {
    const char* name;
    const char* charset;
  };
  const Case cases[] = {
      {"ja_JP.eucjp", "eucjp"},
      {"de_DE.ISO-8859-15@euro", "ISO-8859-15"},
      {"xx_YY.FOO", "FOO"},
      {"de_DE", ""},
      {"de_DE@euro", ""},
      {"C", ""},
      {"../de_DE.ISO-8859-1/x", ""},
      // Aliases, compared without regard to case; a comment and an alias without a value
      // define nothing.
      {"Japanese", "eucJP"},
      {"ja_JP", "eucJP"},
      {"korean", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CharsetOfLocaleName(c.name, aliases.c_str()), c.charset) << c.name;
  }
  EXPECT_EQ(CharsetOfLocaleName("ja_JP", "/nonexistent/locale.alias"), "");
  std::remove(aliases.c_str());
}

bool Installed(const char* locale) {
  const locale_t available = ::newlocale(LC_ALL_MASK, locale, locale_t{});
  if (available == locale_t{}) return false;
  ::freelocale(available);
  return true;
}

// The set a locale asks for holds whether or not the locale can be loaded, and when its
// conversion cannot be opened, its text is written by the rule for that and never as UTF-8.
// Needs the locales of Debian's locales-all.
TEST(ConsoleCodePages, FollowTheSetALocaleAsksForEvenWithoutItsConversion) {
  KEYLOOM_SKIP_WITHOUT_LOCALES();
  struct Case {
    const char* locale;
    const char* conversion;  // nullptr: UTF-8
  };
  const Case cases[] = {
      // Installed: the set comes from the locale.
      {"ja_JP.eucjp", "EUC-JP"},
      {"zh_CN", "GB2312"},
      {"zh_CN.gb18030", "GB18030"},
      {"hy_AM.armscii8", "ARMSCII-8"},
      // Not installed: the set comes from the name.
      {"xx_YY.eucjp", "EUC-JP"},
      {"xx_YY.GB18030", "GB18030"},
      {"xx_YY.FOO-9", "FOO-9"},
      {"xx_YY.utf8", nullptr},
      {"xx_YY", nullptr},
  };
  for (const char* needed : {"ja_JP.eucjp", "zh_CN", "zh_CN.gb18030", "hy_AM.armscii8"}) {
    ASSERT_TRUE(Installed(needed))
        << "locale " << needed << " is not installed (Debian: locales-all)";
  }
  const char* saved = ::setlocale(LC_CTYPE, nullptr);
  const std::string restore = saved != nullptr ? saved : "C";
  for (const Case& c : cases) {
    const PosixCodePages pages = ReadConsoleCodePages(c.locale, testing::RefuseEveryConversion);
    const CodePage page = pages.AnsiCodePage();
    if (c.conversion == nullptr) {
      EXPECT_EQ(page, kUtf8CodePage) << c.locale;
      continue;
    }
    ASSERT_NE(pages.ConversionName(page), nullptr) << c.locale;
    EXPECT_STREQ(pages.ConversionName(page), c.conversion) << c.locale;
    EXPECT_EQ(pages.Encode(u"Copyright \u00A9 2026", page), "Copyright ? 2026") << c.locale;
    ::setlocale(LC_CTYPE, restore.c_str());
  }
}

// Needs the locales of Debian's locales-all.
TEST(LocaleMonthNames, ComeFromTheLocaleInItsOwnCharacterSet) {
  KEYLOOM_SKIP_WITHOUT_LOCALES();
  for (const char* needed : {"fr_FR.UTF-8", "fr_FR.ISO-8859-1"}) {
    ASSERT_TRUE(Installed(needed))
        << "locale " << needed << " is not installed (Debian: locales-all)";
  }
  const char* saved = ::setlocale(LC_TIME, nullptr);
  const std::string restore = saved != nullptr ? saved : "C";
  PosixCodePages pages(kUtf8CodePage);

  const MonthNames english = ReadMonthNames(pages, "C.UTF-8", "C.UTF-8");
  EXPECT_EQ(english[7].Bytes(), "Aug");
  EXPECT_EQ(ReadMonthNames(pages, "C.UTF-8", "xx_YY.UTF-8")[7].Bytes(), "Aug");

  const MonthNames french = ReadMonthNames(pages, "C.UTF-8", "fr_FR.UTF-8");
  EXPECT_EQ(french[7].Bytes(), "ao\xC3\xBBt");
  EXPECT_EQ(french[7].Tag(), kUtf8CodePage);

  const MonthNames latin1 = ReadMonthNames(pages, "C.UTF-8", "fr_FR.ISO-8859-1");
  EXPECT_EQ(latin1[7].Bytes(), "ao\xFBt");
  EXPECT_EQ(latin1[7].Tag(), 28591);
  // The LC_CTYPE locale's own set is the ANSI one.
  EXPECT_EQ(ReadMonthNames(pages, "fr_FR.ISO-8859-1", "fr_FR.ISO-8859-1")[7].Tag(), kAnsiCodePage);
  ::setlocale(LC_TIME, restore.c_str());
}

}  // namespace
}  // namespace keyloom
