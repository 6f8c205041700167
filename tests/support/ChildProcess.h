// Runs a program as a child process and collects what it leaves behind: one interface, with a
// POSIX and a Win32 implementation chosen by the build.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace keyloom::testing {

// Where the child's standard output goes.
enum class StdoutTarget {
  Capture,       // collected into ChildResult::out
  FailingWrite,  // a target that refuses every write: /dev/full, or a pipe without a reader
  Closed,        // no standard output at all
};

struct ChildOptions {
  StdoutTarget stdout_target = StdoutTarget::Capture;
  // A child still running then is killed, and the calling test fails.
  std::chrono::seconds time_limit{120};
  bool close_stderr = false;
  // The child's whole environment on POSIX. A Windows child inherits this process's.
  std::vector<std::string> environment = {"LC_ALL=C"};
  // Windows: a console of its own without a window (CREATE_NO_WINDOW) instead of none at all
  // (DETACHED_PROCESS). POSIX has no consoles to choose from.
  bool own_console = false;
};

struct ChildResult {
  std::uint32_t pid = 0;
  int exit_code = -1;  // -1 when the child could not start, or a signal ended it
  int signal = 0;      // the POSIX signal that ended the child, if any
  bool timed_out = false;
  std::string out;
  std::string err;
};

// What starts a program built for the processor these tests run on, put before its path in a
// command that another program (a shell, prlimit) runs: empty where the system starts it
// itself, the emulator and its options under user-mode emulation (the test's environment
// names the emulator in KEYLOOM_TEST_EMULATOR, the processor model in QEMU_CPU). RunChild
// puts it there itself. POSIX only.
std::vector<std::string> EmulatorCommand();

// Starts `program` with `args` (byte strings, handed over unchanged) and waits for it to end.
// Fails the calling test when the child cannot be started or outlives its time limit.
ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const ChildOptions& options = {});

}  // namespace keyloom::testing
