// Files as streams on POSIX: a descriptor read with pread at a position of the stream's own.
// POSIX has no mandatory deny-write sharing mode, so other writers are not kept out.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Stream.h"

namespace keyloom {
namespace {

class PosixFileStream final : public TStream {
 public:
  PosixFileStream(int fd, std::int64_t size) : fd_(fd), size_(size) {}
  ~PosixFileStream() override { ::close(fd_); }
  PosixFileStream(const PosixFileStream&) = delete;
  PosixFileStream& operator=(const PosixFileStream&) = delete;

  std::int64_t Position() const override { return position_; }
  std::int64_t Size() const override { return size_; }
  std::int64_t Read(void* buffer, std::int64_t count) override {
    if (count <= 0) return 0;
    ssize_t n;
    do {
      n = ::pread(fd_, buffer, static_cast<std::size_t>(count), static_cast<off_t>(position_));
    } while (n < 0 && errno == EINTR);
    if (n < 0) return -1;
    position_ += n;
    return n;
  }
  bool Seek(std::int64_t position) override {
    if (position < 0) return false;
    position_ = position;
    return true;
  }

 private:
  int fd_;
  std::int64_t size_;
  std::int64_t position_ = 0;
};

}  // namespace

std::unique_ptr<TStream> OpenFileDenyingWriters(const ByteString& path) {
  const int fd = ::open(path.Bytes().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<PosixFileStream>(fd, static_cast<std::int64_t>(st.st_size));
}

}  // namespace keyloom
