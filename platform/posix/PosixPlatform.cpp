// The POSIX side of the platform interface.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unwind.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/NativePlatform.h"
#include "platform/ProcessPlatform.h"
#include "platform/posix/ElfVersionInfo.h"
#include "platform/posix/PosixCodePages.h"
#include "platform/posix/PosixLocale.h"

namespace keyloom {
namespace {

// What the program uses of its own path: the Windows API hands out at most this many.
constexpr std::size_t kMaxPathUsed = 255;

class FdSink final : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  void WriteAll(std::string_view bytes) override {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
      const ssize_t n = ::write(fd_, p, left);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        EInOutError error(n < 0 ? std::strerror(errno) : "Write returned no progress");
        error.SetCallChain(CaptureCallChain());
        throw error;
      }
      p += n;
      left -= static_cast<std::size_t>(n);
    }
  }

 private:
  int fd_;
};

// The longest start of `path` that has at most `limit` bytes and ends on a character
// boundary of the locale's character set, so that a cut never leaves half a character.
std::size_t CutAtCharacter(std::string_view path, std::size_t limit, CodePage page) {
  if (path.size() <= limit) return path.size();
  if (page == kUtf8CodePage) {
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(path[cut]) & 0xC0) == 0x80) --cut;
    return cut;
  }
  // Multi-byte sets such as GB18030 or EUC-JP: walk whole characters as the locale sees them.
  std::mbstate_t state{};
  std::size_t cut = 0;
  while (cut < limit) {
    const std::size_t n = std::mbrlen(path.data() + cut, path.size() - cut, &state);
    if (n == 0 || n > path.size() - cut) {
      // An invalid or cut-off sequence: count its first byte as one character.
      state = std::mbstate_t{};
      if (cut + 1 > limit) break;
      ++cut;
      continue;
    }
    if (cut + n > limit) break;
    cut += n;
  }
  return cut;
}

ByteString ReadOwnPath(CodePage page) {
  char buffer[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  if (n <= 0) return ByteString();
  const std::string_view path(buffer, static_cast<std::size_t>(n));
  return ByteString(path.substr(0, CutAtCharacter(path, kMaxPathUsed, page)), kAnsiCodePage);
}

class PosixPlatform final : public ProcessPlatform {
 public:
  PosixPlatform(int argc, char** argv) : ProcessPlatform(argc, argv, out_, err_, "\n") {}

  const CodePageSystem& CodePages() const override { return code_pages_; }
  bool FileExists(const ByteString& path) const override {
    struct stat st {};
    return ::stat(path.Bytes().c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
  }
  std::unique_ptr<TFileVersionInfo> CreateFileVersionInfo() const override {
    return MakeElfVersionInfo(OwnExecutablePath());
  }
  // The kernel hands out identifiers below pid_max; where it cannot be read, the largest
  // value Linux allows (2^22).
  std::uint64_t ProcessIdCount() const override {
    constexpr std::uint64_t kLargestPidMax = std::uint64_t{1} << 22;
    const int fd = ::open("/proc/sys/kernel/pid_max", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return kLargestPidMax;
    char text[32];
    const ssize_t n = ::read(fd, text, sizeof text);
    ::close(fd);
    std::uint64_t value = 0;
    for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9' && value < (1ull << 40); ++i) {
      value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    return value > 1 ? value : kLargestPidMax;
  }
  [[noreturn]] void Exit(int code) override { std::exit(code); }

 private:
  // A terminal shows the locale's character set, so the console page is the ANSI one.
  StartValues ReadStartValues() override {
    const std::string ctype_name = LocaleNameFromEnvironment("LC_CTYPE");
    code_pages_ = ReadConsoleCodePages(ctype_name);
    code_pages_.ReportUnavailableTo(&StandardError());
    StartValues values;
    values.pid = static_cast<std::uint32_t>(::getpid());
    values.own_path = ReadOwnPath(code_pages_.AnsiCodePage());
    values.months = ReadMonthNames(code_pages_, ctype_name, LocaleNameFromEnvironment("LC_TIME"));
    values.console_page = code_pages_.AnsiCodePage();
    return values;
  }

  FdSink out_{STDOUT_FILENO};
  FdSink err_{STDERR_FILENO};
  PosixCodePages code_pages_;
};

}  // namespace

std::unique_ptr<Platform> CreateNativePlatform(int argc, char** argv) {
  return std::make_unique<PosixPlatform>(argc, argv);
}

Platform& ProcessPlatformOf(int argc, char** argv) {
  static PosixPlatform platform(argc, argv);
  return platform;
}

namespace {

struct Frames {
  std::uintptr_t* out;
  std::size_t capacity;
  std::size_t count;
  int skip;
};

_Unwind_Reason_Code CollectFrame(_Unwind_Context* context, void* data) {
  auto& frames = *static_cast<Frames*>(data);
  const std::uintptr_t address = _Unwind_GetIP(context);
  if (address == 0) return _URC_END_OF_STACK;
  if (frames.skip > 0) {
    --frames.skip;
    return _URC_NO_REASON;
  }
  if (frames.count == frames.capacity) return _URC_END_OF_STACK;
  frames.out[frames.count++] = address;
  return _URC_NO_REASON;
}

}  // namespace

// The unwinder of the C++ runtime walks the frames; it is linked into the program, so this
// loads nothing and takes no memory, which matters when memory has run out.
std::size_t CaptureCallChain(std::uintptr_t* frames, std::size_t capacity) {
  Frames walk{frames, capacity, 0, 1};
  _Unwind_Backtrace(CollectFrame, &walk);
  return walk.count;
}

std::vector<std::uintptr_t> CaptureCallChain() {
  std::uintptr_t frames[64];
  Frames walk{frames, 64, 0, 1};
  _Unwind_Backtrace(CollectFrame, &walk);
  return std::vector<std::uintptr_t>(frames, frames + walk.count);
}

}  // namespace keyloom
