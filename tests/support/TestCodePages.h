// Code pages for tests of text conversion: the platform's own conversions with one page
// standing for both the ANSI and the OEM tag, in force while the object lives.
#pragma once

#include <memory>

#include "bytestring/CodePage.h"

namespace keyloom::testing {

// The platform's conversions with `page` for both tags.
std::unique_ptr<CodePageSystem> MakeCodePages(CodePage page);

class UsingCodePage {
 public:
  explicit UsingCodePage(CodePage page) : system_(MakeCodePages(page)), guard_(*system_) {}

 private:
  std::unique_ptr<CodePageSystem> system_;
  ScopedCodePages guard_;
};

}  // namespace keyloom::testing
