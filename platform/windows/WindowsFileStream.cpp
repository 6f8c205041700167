// Files as streams on Windows: a handle opened with read sharing only, so that no other
// process writes the file while it is read.
#include <windows.h>

#include <string>

#include "platform/Stream.h"

namespace keyloom {
namespace {

// ReadFile takes at most this many bytes in one call.
constexpr std::int64_t kMaxReadChunk = 1 << 30;

// Owns the handle from OpenFileDenyingWriters and closes it when destroyed; copying is deleted so
// that the handle is closed only once. The size is fixed when the file is opened.
class WindowsFileStream final : public TStream {
 public:
  WindowsFileStream(HANDLE file, std::int64_t size) : file_(file), size_(size) {}
  ~WindowsFileStream() override { ::CloseHandle(file_); }
  WindowsFileStream(const WindowsFileStream&) = delete;
  WindowsFileStream& operator=(const WindowsFileStream&) = delete;

  std::int64_t Position() const override { return position_; }
  std::int64_t Size() const override { return size_; }
  // Moves the file pointer to position_ before each read, since Seek only records the position.
  // Reads at most kMaxReadChunk bytes, so a caller may get fewer than it asked for and must loop.
  // Returns -1 when the system fails and 0 at the end of the file.
  std::int64_t Read(void* buffer, std::int64_t count) override {
    if (count <= 0) return 0;
    LARGE_INTEGER where;
    where.QuadPart = position_;
    if (!::SetFilePointerEx(file_, where, nullptr, FILE_BEGIN)) return -1;
    const DWORD chunk = static_cast<DWORD>(count < kMaxReadChunk ? count : kMaxReadChunk);
    DWORD got = 0;
    if (!::ReadFile(file_, buffer, chunk, &got, nullptr)) return -1;
    position_ += got;
    return got;
  }
  bool Seek(std::int64_t position) override {
    // Positions past the size are accepted; a later Read there gets 0 bytes.
    if (position < 0) return false;
    position_ = position;
    return true;
  }

 private:
  HANDLE file_;
  std::int64_t size_;
  std::int64_t position_ = 0;
};

}  // namespace

std::unique_ptr<TStream> OpenFileDenyingWriters(const ByteString& path) {
  const std::u16string wide16 = path.ToUtf16();
  const std::wstring wide(wide16.begin(), wide16.end());
  const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  BY_HANDLE_FILE_INFORMATION info{};
  LARGE_INTEGER size{};
  // A handle that cannot report its attributes or size, or that names a directory, is closed here,
  // so the null return leaves no handle open.
  if (!::GetFileInformationByHandle(file, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !::GetFileSizeEx(file, &size)) {
    ::CloseHandle(file);
    return nullptr;
  }
  return std::make_unique<WindowsFileStream>(file, size.QuadPart);
}

}  // namespace keyloom
