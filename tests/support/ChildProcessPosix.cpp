#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/ChildProcess.h"

namespace keyloom::testing {
namespace {

// Reads both pipes to their ends without letting either fill up; false when the deadline
// passed first. A descriptor of -1 is no pipe.
bool Drain(int out_fd, int err_fd, std::string& out, std::string& err,
           std::chrono::steady_clock::time_point deadline) {
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  int open = (out_fd >= 0) + (err_fd >= 0);
  char buffer[65536];
  while (open > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      for (pollfd& p : fds) {
        if (p.fd >= 0) ::close(p.fd);
      }
      return false;
    }
    const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
    if (ready < 0) {
      if (errno == EINTR) continue;
      ADD_FAILURE() << "poll failed: " << errno;
      return false;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        (i == 0 ? out : err).append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  return true;
}

// Waits for `pid` to end; false when the deadline passed first.
bool Ended(pid_t pid, int& status, std::chrono::steady_clock::time_point deadline) {
  while (true) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return true;
    if (done < 0 && errno != EINTR) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// A pipe whose writing end the child takes in place of `target`.
struct ChildPipe {
  int read = -1;
  int write = -1;

  bool Open() {
    int ends[2];
    if (::pipe(ends) != 0) return false;
    read = ends[0];
    write = ends[1];
    return true;
  }
  void HandTo(posix_spawn_file_actions_t& actions, int target) const {
    posix_spawn_file_actions_adddup2(&actions, write, target);
    posix_spawn_file_actions_addclose(&actions, read);
    posix_spawn_file_actions_addclose(&actions, write);
  }
};

// The byte order and machine of an ELF file (e_ident[EI_DATA] and e_machine); empty for any
// other file.
std::string ElfMachine(const std::string& path) {
  char header[20] = {};
  std::ifstream file(path, std::ios::binary);
  if (!file.read(header, sizeof header) || header[0] != 0x7F ||
      std::string(header + 1, 3) != "ELF") {
    return "";
  }
  return std::string(header + 5, 1) + std::string(header + 18, 2);
}

// A program of the machine this test program was built for, which under emulation the system
// cannot start by itself (a program of the real machine, such as /bin/sh, it can).
bool NeedsEmulator(const std::string& program) {
  static const std::string own = ElfMachine("/proc/self/exe");
  return !own.empty() && ElfMachine(program) == own;
}

}  // namespace

std::vector<std::string> EmulatorCommand() {
  std::vector<std::string> command;
  const char* const emulator = std::getenv("KEYLOOM_TEST_EMULATOR");
  if (emulator == nullptr) return command;
  std::istringstream words(emulator);
  for (std::string word; words >> word;) command.push_back(word);
  const char* const cpu = std::getenv("QEMU_CPU");
  if (!command.empty() && cpu != nullptr && *cpu != '\0') {
    command.insert(command.begin() + 1, {"-cpu", cpu});
  }
  return command;
}

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const ChildOptions& options) {
  const auto deadline = std::chrono::steady_clock::now() + options.time_limit;
  ChildResult result;
  ChildPipe out;
  ChildPipe err;
  if ((options.stdout_target == StdoutTarget::Capture && !out.Open()) ||
      (!options.close_stderr && !err.Open())) {
    ADD_FAILURE() << "No pipe for the child's output: " << errno;
    return result;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  switch (options.stdout_target) {
    case StdoutTarget::Capture:
      out.HandTo(actions, STDOUT_FILENO);
      break;
    case StdoutTarget::FailingWrite:
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
      break;
    case StdoutTarget::Closed:
      posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
      break;
  }
  if (options.close_stderr) {
    posix_spawn_file_actions_addclose(&actions, STDERR_FILENO);
  } else {
    err.HandTo(actions, STDERR_FILENO);
  }

  std::vector<std::string> command =
      NeedsEmulator(program) ? EmulatorCommand() : std::vector<std::string>{};
  command.push_back(program);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : options.environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  for (int end : {out.write, err.write}) {
    if (end >= 0) ::close(end);
  }
  if (rc != 0) {
    for (int end : {out.read, err.read}) {
      if (end >= 0) ::close(end);
    }
    ADD_FAILURE() << "posix_spawn failed for " << program << ": " << rc;
    return result;
  }
  result.pid = static_cast<std::uint32_t>(pid);

  // A child may close its output and still run on, so the end is awaited against the
  // deadline as well.
  int status = 0;
  const bool ended =
      Drain(out.read, err.read, result.out, result.err, deadline) && Ended(pid, status, deadline);
  if (!ended) {
    ::kill(pid, SIGKILL);
    result.timed_out = true;
    ADD_FAILURE() << program << " did not end within " << options.time_limit.count() << " s";
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

}  // namespace keyloom::testing
