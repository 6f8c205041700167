// The Windows side of the platform interface.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/NativePlatform.h"
#include "platform/ProcessPlatform.h"
#include "platform/windows/MessageText.h"
#include "platform/windows/WindowsCodePages.h"
#include "platform/windows/WindowsVersionInfo.h"

namespace keyloom {
namespace {

// What the program uses of its own path.
constexpr std::size_t kMaxPathUsed = 255;
// The largest path the system hands out (with the "\\?\" form).
constexpr DWORD kPathBufferSize = 32768;
// WriteFile takes at most this many bytes in one call.
constexpr std::size_t kMaxWriteChunk = 1u << 30;

// The system's text for an error code, or its number.
std::string SystemErrorText(DWORD error) {
  const std::string message = MessageText(error);
  return message.empty() ? "Windows error " + std::to_string(static_cast<unsigned long>(error))
                         : message;
}

class HandleSink final : public ByteSink {
 public:
  explicit HandleSink(DWORD which) : which_(which) {}
  void WriteAll(std::string_view bytes) override {
    const HANDLE handle = ::GetStdHandle(which_);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
      Raise(handle == nullptr ? "The standard stream is not open"
                              : SystemErrorText(::GetLastError()));
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
      const DWORD chunk = static_cast<DWORD>(left < kMaxWriteChunk ? left : kMaxWriteChunk);
      DWORD written = 0;
      if (!::WriteFile(handle, p, chunk, &written, nullptr))
        Raise(SystemErrorText(::GetLastError()));
      if (written == 0) Raise("WriteFile wrote nothing");
      if (written > chunk) Raise("WriteFile reported more than it was given");
      p += written;
      left -= written;
    }
  }

 private:
  [[noreturn]] static void Raise(const std::string& message) {
    EInOutError error(message);
    error.SetCallChain(CaptureCallChain());
    throw error;
  }

  DWORD which_;
};

std::wstring WidePath(const ByteString& path) {
  const std::u16string wide = DecodeToUtf16(path.View(), path.Tag());
  return std::wstring(wide.begin(), wide.end());
}

ByteString ReadOwnPath() {
  std::string buffer(kPathBufferSize, '\0');
  const DWORD n = ::GetModuleFileNameA(nullptr, buffer.data(), kPathBufferSize);
  if (n == 0) return ByteString();
  buffer.resize(n < kPathBufferSize ? n : kPathBufferSize);
  if (buffer.size() > kMaxPathUsed) buffer.resize(kMaxPathUsed);
  return ByteString(std::move(buffer), kAnsiCodePage);
}

MonthNames ReadMonthNames() {
  static constexpr LCTYPE kItems[12] = {
      LOCALE_SABBREVMONTHNAME1,  LOCALE_SABBREVMONTHNAME2,  LOCALE_SABBREVMONTHNAME3,
      LOCALE_SABBREVMONTHNAME4,  LOCALE_SABBREVMONTHNAME5,  LOCALE_SABBREVMONTHNAME6,
      LOCALE_SABBREVMONTHNAME7,  LOCALE_SABBREVMONTHNAME8,  LOCALE_SABBREVMONTHNAME9,
      LOCALE_SABBREVMONTHNAME10, LOCALE_SABBREVMONTHNAME11, LOCALE_SABBREVMONTHNAME12};
  const LCID locale = ::GetUserDefaultLCID();
  MonthNames names = EnglishMonthNames();
  for (int i = 0; i < 12; ++i) {
    char text[128];
    const int n = ::GetLocaleInfoA(locale, kItems[i], text, sizeof text);
    // The count includes the closing NUL.
    if (n > 1)
      names[static_cast<std::size_t>(i)] = ByteString(std::string(text, n - 1), kAnsiCodePage);
  }
  return names;
}

CodePage ReadConsoleOutputCodePage() {
  const UINT page = ::GetConsoleOutputCP();
  return static_cast<CodePage>(page != 0 ? page : ::GetACP());
}

class WindowsPlatform final : public ProcessPlatform {
 public:
  WindowsPlatform(int argc, char** argv) : ProcessPlatform(argc, argv, out_, err_, "\r\n") {}

  const CodePageSystem& CodePages() const override { return code_pages_; }
  bool FileExists(const ByteString& path) const override {
    const std::wstring wide = WidePath(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
      return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }
    // A link: the attributes above are the link's own, so ask its target.
    const HANDLE file =
        ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(file, &info) != 0;
    ::CloseHandle(file);
    return known && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  }
  std::unique_ptr<TFileVersionInfo> CreateFileVersionInfo() const override {
    return MakeWindowsVersionInfo(OwnExecutablePath());
  }
  // Process identifiers are 32-bit multiples of 4.
  std::uint64_t ProcessIdCount() const override { return std::uint64_t{1} << 30; }
  [[noreturn]] void Exit(int code) override { ::ExitProcess(static_cast<UINT>(code)); }

 private:
  StartValues ReadStartValues() override {
    StartValues values;
    values.pid = static_cast<std::uint32_t>(::GetCurrentProcessId());
    values.own_path = ReadOwnPath();
    values.months = ReadMonthNames();
    values.console_page = ReadConsoleOutputCodePage();
    return values;
  }

  HandleSink out_{STD_OUTPUT_HANDLE};
  HandleSink err_{STD_ERROR_HANDLE};
  WindowsCodePages code_pages_;
};

}  // namespace

std::unique_ptr<Platform> CreateNativePlatform(int argc, char** argv) {
  return std::make_unique<WindowsPlatform>(argc, argv);
}

Platform& ProcessPlatformOf(int argc, char** argv) {
  static WindowsPlatform platform(argc, argv);
  return platform;
}

std::size_t CaptureCallChain(std::uintptr_t* frames, std::size_t capacity) {
  void* found[62];
  const DWORD wanted = static_cast<DWORD>(capacity < 62 ? capacity : 62);
  const USHORT n = ::RtlCaptureStackBackTrace(1, wanted, found, nullptr);
  std::size_t count = 0;
  while (count < n && found[count] != nullptr) {
    frames[count] = reinterpret_cast<std::uintptr_t>(found[count]);
    ++count;
  }
  return count;
}

std::vector<std::uintptr_t> CaptureCallChain() {
  // The chain starts where this call returns to. How many frames of its own the system's walk
  // reports before that differs (Wine's x86 walk leaves out one that its x64 walk shows), so
  // the walk is matched against this address instead of skipping a fixed count.
  const auto caller = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  // Windows XP walks at most 62 frames in one call.
  void* frames[62];
  const USHORT n = ::RtlCaptureStackBackTrace(0, 62, frames, nullptr);
  USHORT first = 0;
  while (first < n && reinterpret_cast<std::uintptr_t>(frames[first]) != caller) ++first;

  std::vector<std::uintptr_t> chain{caller};
  for (USHORT i = first + 1; i < n && frames[i] != nullptr; ++i) {
    chain.push_back(reinterpret_cast<std::uintptr_t>(frames[i]));
  }
  return chain;
}

}  // namespace keyloom
