// Streams of bytes as the digest engines read them: a position, a size, reads and seeks, over
// memory or over a file the platform opens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "bytestring/ByteString.h"

namespace keyloom {

class TStream {
 public:
  virtual ~TStream() = default;
  // Offset of the next byte read, from the start; 0 to Size() and beyond after a seek.
  virtual std::int64_t Position() const = 0;
  // Bytes in the stream; -1 when it cannot be told.
  virtual std::int64_t Size() const = 0;
  // Reads up to `count` bytes into `buffer` from the position on and moves past them; returns
  // how many were read (0 at the end), or -1 when the system reports an error.
  virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
  // Moves to `position` (from the start); false when that is not possible.
  virtual bool Seek(std::int64_t position) = 0;
};

// A stream over bytes held in memory.
class TBytesStream final : public TStream {
 public:
  explicit TBytesStream(std::string bytes) : bytes_(std::move(bytes)) {}
  std::int64_t Position() const override { return position_; }
  std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }
  std::int64_t Read(void* buffer, std::int64_t count) override;
  bool Seek(std::int64_t position) override;

 private:
  std::string bytes_;
  std::int64_t position_ = 0;
};

// Opens an existing regular file (links followed) for reading while other processes may read
// but not write it, where the system can deny that; null when there is no such file or it
// cannot be opened.
std::unique_ptr<TStream> OpenFileDenyingWriters(const ByteString& path);

}  // namespace keyloom
