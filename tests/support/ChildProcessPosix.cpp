#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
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

}  // namespace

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

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : options.environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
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
