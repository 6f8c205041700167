/*
 * Reads and seeks over a byte string held in memory.
 */
#include "platform/Stream.h"

#include <algorithm>
#include <cstring>

namespace keyloom {

std::int64_t TBytesStream::Read(void* buffer, std::int64_t count) {
  // A seek may put the position past the end; nothing is then left, and reading returns 0.
  const std::int64_t left = std::max<std::int64_t>(Size() - position_, 0);
  // A negative count reads nothing.
  const std::int64_t n = std::clamp<std::int64_t>(count, 0, left);
  if (n > 0) std::memcpy(buffer, bytes_.data() + position_, static_cast<std::size_t>(n));
  position_ += n;
  return n;
}

bool TBytesStream::Seek(std::int64_t position) {
  if (position < 0) return false;
  position_ = position;
  return true;
}

}  // namespace keyloom
