// The locale settings of the POSIX platform: which locale the environment names, which names
// settle the character set without loading anything, and the month names a locale gives.
#include "platform/posix/PosixLocale.h"
#include "tests/support/Emulation.h"

#include <locale.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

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

// Needs the locales of Debian's locales-all.
TEST(LocaleMonthNames, ComeFromTheLocaleInItsOwnCharacterSet) {
  for (const char* needed : {"fr_FR.UTF-8", "fr_FR.ISO-8859-1"}) {
    const locale_t available = ::newlocale(LC_ALL_MASK, needed, locale_t{});
    if (available == locale_t{} && testing::UnderEmulation()) {
      GTEST_SKIP() << "under emulation the C library reads the build machine's compiled "
                      "locales, which a processor of the other byte order cannot use";
    }
    ASSERT_NE(available, locale_t{})
        << "locale " << needed << " is not installed (Debian: locales-all)";
    ::freelocale(available);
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
