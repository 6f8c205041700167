/*
 * Starts a program on Windows with its standard output and error sent into temporary files, waits
 * for it within the time limit, and then reads the files back. TempFile owns each file handle,
 * which the child inherits. RunChild picks the child's standard output (the capture file, a pipe
 * with no reader, or none), starts the process with handle inheritance on, and retries one kind of
 * start failure. A child that outlives the limit is killed with code 255. Because files hold the
 * output, one wait on the process is enough, and reading comes only after the child has ended.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/CommandLine.h"

namespace keyloom::testing {
namespace {

// A temporary file the child can inherit, deleted when closed. Files rather than pipes hold
// the output, so that the child never waits for this process to read.
class TempFile {
 public:
  TempFile() {
    char folder[MAX_PATH];
    char name[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    ::GetTempFileNameA(folder, "kl", 0, name);
    // The handle must be inheritable to reach the child. Delete-on-close removes the file once
    // this handle and every inherited copy are closed.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    handle_ = ::CreateFileA(
        name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  }
  ~TempFile() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  HANDLE Handle() const { return handle_; }

  std::string ReadAll() const {
    // The child wrote through an inherited copy of this handle, which shares the file position, so
    // the read must first rewind to the start.
    std::string text;
    ::SetFilePointer(handle_, 0, nullptr, FILE_BEGIN);
    char buffer[4096];
    DWORD n = 0;
    while (::ReadFile(handle_, buffer, sizeof buffer, &n, nullptr) && n > 0) text.append(buffer, n);
    return text;
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const ChildOptions& options) {
  ChildResult result;
  TempFile out;
  TempFile err;
  // Both files are made in every case, even when output is not captured or standard error is
  // closed.
  if (out.Handle() == INVALID_HANDLE_VALUE || err.Handle() == INVALID_HANDLE_VALUE) {
    ADD_FAILURE() << "No temporary files for the child's output";
    return result;
  }
  HANDLE pipe_write = nullptr;
  HANDLE child_out = out.Handle();
  if (options.stdout_target == StdoutTarget::FailingWrite) {
    // A pipe whose reading end is closed before the child starts refuses every write.
    HANDLE pipe_read = nullptr;
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!::CreatePipe(&pipe_read, &pipe_write, &inherit, 0)) {
      ADD_FAILURE() << "CreatePipe failed: " << ::GetLastError();
      return result;
    }
    ::CloseHandle(pipe_read);
    child_out = pipe_write;
  } else if (options.stdout_target == StdoutTarget::Closed) {
    child_out = nullptr;
  }

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  // STARTF_USESTDHANDLES makes the three handles take effect; the null input handle leaves the
  // child without standard input.
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = child_out;
  startup.hStdError = options.close_stderr ? nullptr : err.Handle();
  PROCESS_INFORMATION process{};
  std::string command_line = QuoteCommandLine(program, args);
  // Under load Wine now and then refuses a start with ERROR_INTERNAL_ERROR; the child has not
  // run then, and a later start goes through.
  DWORD error = ERROR_SUCCESS;
  // Only ERROR_INTERNAL_ERROR is retried. The waits are 200, 400 and 600 ms, the last one coming
  // after the final attempt; any other error stops at once.
  for (int attempt = 1; attempt <= 3; ++attempt) {
    // Inheritance must be TRUE for the file and pipe handles to reach the child; CreateProcessA
    // needs the command line as a writable buffer.
    if (::CreateProcessA(program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                         options.own_console ? CREATE_NO_WINDOW : DETACHED_PROCESS, nullptr,
                         nullptr, &startup, &process)) {
      error = ERROR_SUCCESS;
      break;
    }
    error = ::GetLastError();
    if (error != ERROR_INTERNAL_ERROR) break;
    ::Sleep(200 * attempt);
  }
  // This process's copy of the pipe's writing end is closed whether or not the start succeeded;
  // the child holds its own inherited copy.
  if (pipe_write != nullptr) ::CloseHandle(pipe_write);
  if (error != ERROR_SUCCESS) {
    ADD_FAILURE() << "CreateProcess failed for " << program << ": " << error;
    return result;
  }
  result.pid = process.dwProcessId;
  const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(options.time_limit);
  // The limit counts from here: 120 s becomes 120000 ms. A timeout and a failed wait are both
  // treated as the child not ending.
  if (::WaitForSingleObject(process.hProcess, static_cast<DWORD>(limit.count())) != WAIT_OBJECT_0) {
    result.timed_out = true;
    ADD_FAILURE() << program << " did not end within " << options.time_limit.count() << " s";
    ::TerminateProcess(process.hProcess, 255);
    ::WaitForSingleObject(process.hProcess, INFINITE);
  }
  DWORD code = 0;
  if (::GetExitCodeProcess(process.hProcess, &code)) result.exit_code = static_cast<int>(code);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  if (options.stdout_target == StdoutTarget::Capture) result.out = out.ReadAll();
  // With close_stderr set, the child had no handle to this file, so err comes back empty.
  result.err = err.ReadAll();
  return result;
}

}  // namespace keyloom::testing
