// What every native platform holds alike: the values read once at start-up, the argument
// list, and the two standard streams as line writers over sinks of the system's own kind.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace keyloom {

class ProcessPlatform : public Platform {
 public:
  // Read by the native platform in Start(), before anything else of the run.
  struct StartValues {
    std::uint32_t pid = 0;
    ByteString own_path;
    MonthNames months;
    CodePage console_page = kAnsiCodePage;
  };

  void Start() override;
  int ArgumentCount() const override { return argc_ > 1 ? argc_ - 1 : 0; }
  ByteString Argument(int index) const override;
  std::uint32_t ProcessId() const override { return values_.pid; }
  void ReadSystemRandom(std::span<std::byte> bytes) override;
  TextWriter& StandardOutput() override { return out_; }
  TextWriter& StandardError() override { return err_; }
  CodePage ConsoleOutputCodePage() const override { return values_.console_page; }
  ByteString OwnExecutablePath() const override { return values_.own_path; }
  const MonthNames& MonthAbbreviations() const override { return values_.months; }

 protected:
  // Takes nothing from the system and no memory beyond the object itself, so that the error
  // report has somewhere to go whatever fails later. The arguments stay where the system put
  // them and become ANSI byte strings when asked for.
  // The sinks belong to the native platform and are only referred to here.
  ProcessPlatform(int argc, char** argv, ByteSink& out, ByteSink& err, const char* line_end);

  // The native part of Start(): the settings and values of the running process.
  virtual StartValues ReadStartValues() = 0;

 private:
  int argc_;
  char** argv_;
  StartValues values_;
  TextWriter out_;
  TextWriter err_;
};

}  // namespace keyloom
