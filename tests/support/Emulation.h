// What a test needs to know when the tests run under user-mode emulation (qemu-user, for a
// cross build): the emulator cannot lend the target what only the target's own system has.
#pragma once

#include <cstdlib>
#include <string>

#ifndef _WIN32
#include <iconv.h>
#include <locale.h>
#endif

namespace keyloom::testing {

// The test's environment names the emulator (KEYLOOM_TEST_EMULATOR) when the tests run under
// one; see EmulatorCommand.
inline bool UnderEmulation() {
  return std::getenv("KEYLOOM_TEST_EMULATOR") != nullptr;
}

// Why a test of character-set conversion cannot run here, or nothing. The C library converts
// through modules it loads from the system; the cross compiler's library folder holds none,
// and those of the build machine are for its own processor. Only under emulation is their
// absence a reason to skip: on a target's own system a missing module is a failure.
inline std::string WhyNoConversionUnderEmulation() {
#ifndef _WIN32
  if (UnderEmulation()) {
    const iconv_t cd = ::iconv_open("ISO-8859-1", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
      return "under emulation the C library finds no character-set conversion modules for this "
             "processor (Debian's libc6 of the target's architecture is not installed)";
    }
    ::iconv_close(cd);
  }
#endif
  return "";
}

// Why a test of the installed locales cannot run here, or nothing. The C library reads the
// build machine's compiled locales, which a processor of the other byte order (s390x) cannot
// use; again only under emulation is that a reason to skip.
inline std::string WhyNoLocalesUnderEmulation() {
#ifndef _WIN32
  if (UnderEmulation()) {
    const locale_t locale = ::newlocale(LC_ALL_MASK, "fr_FR.UTF-8", locale_t{});
    if (locale == locale_t{}) {
      return "under emulation the C library cannot use the build machine's compiled locales "
             "(they are of the other byte order)";
    }
    ::freelocale(locale);
  }
#endif
  return "";
}

}  // namespace keyloom::testing

// Skips the calling test, with the reason, where WhyNoConversionUnderEmulation gives one.
#define KEYLOOM_SKIP_WITHOUT_CONVERSION()                                                \
  do {                                                                                   \
    const std::string why_skipped = ::keyloom::testing::WhyNoConversionUnderEmulation(); \
    if (!why_skipped.empty()) GTEST_SKIP() << why_skipped;                               \
  } while (false)

// Skips the calling test, with the reason, where WhyNoLocalesUnderEmulation gives one.
#define KEYLOOM_SKIP_WITHOUT_LOCALES()                                                \
  do {                                                                                \
    const std::string why_skipped = ::keyloom::testing::WhyNoLocalesUnderEmulation(); \
    if (!why_skipped.empty()) GTEST_SKIP() << why_skipped;                            \
  } while (false)
