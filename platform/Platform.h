// The one narrow interface between the program and the operating system. The front end is
// handed a Platform, so a whole run can also execute in-process against a test double.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "bytestring/ByteString.h"
#include "bytestring/CodePage.h"
#include "platform/FileVersionInfo.h"
#include "platform/TextWriter.h"

namespace keyloom {

using MonthNames = std::array<ByteString, 12>;

// The English abbreviations, used where the user's settings give none.
MonthNames EnglishMonthNames();

class Platform {
 public:
  virtual ~Platform() = default;

  // Reads what the platform reads once at start-up (process id, own path, locale, code
  // pages). The guarded run calls it first, so that a failure there is reported like any
  // other; nothing below is meaningful before it.
  virtual void Start() {}

  // Arguments after the program name; Argument(i) for i in 1..ArgumentCount(), empty
  // beyond the last. Each is a byte string in the ANSI code page.
  virtual int ArgumentCount() const = 0;
  virtual ByteString Argument(int index) const = 0;

  // The identifier of the running process, read once at start-up.
  virtual std::uint32_t ProcessId() const = 0;

  // How many process identifiers the system can give, read when asked: what bounds the
  // strength of a run seeded from its process id.
  virtual std::uint64_t ProcessIdCount() const = 0;

  // Fills `bytes` from the operating system's cryptographic random generator, or raises
  // EOSError (platform/SystemRandom.h) naming the call and the system's error.
  virtual void ReadSystemRandom(std::span<std::byte> bytes) = 0;

  virtual TextWriter& StandardOutput() = 0;
  virtual TextWriter& StandardError() = 0;

  // The code pages in force and their conversions; the console's output page is the one
  // the two standard streams carry.
  virtual const CodePageSystem& CodePages() const = 0;
  virtual CodePage ConsoleOutputCodePage() const = 0;

  // The full path of the program's own executable file, in the ANSI code page.
  virtual ByteString OwnExecutablePath() const = 0;
  // True when the path names an existing file that is not a directory; links are followed.
  virtual bool FileExists(const ByteString& path) const = 0;
  // A new reader of version information; the running program's own information when the
  // path it is given equals OwnExecutablePath().
  virtual std::unique_ptr<TFileVersionInfo> CreateFileVersionInfo() const = 0;

  // Abbreviated month names of the user's regional settings, read once at start-up.
  virtual const MonthNames& MonthAbbreviations() const = 0;

  // Ends the process with `code` after the standard streams are done.
  [[noreturn]] virtual void Exit(int code) = 0;
};

}  // namespace keyloom
