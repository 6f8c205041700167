// getrandom(2) as the system's random generator.
#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/NativePlatform.h"
#include "platform/SystemRandom.h"

namespace keyloom {

void ReadSystemRandom(std::span<std::byte> bytes) {
  std::byte* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    // Flags 0: the urandom pool, which blocks only until it is first initialised at boot.
    // A read may be cut short by a signal or return fewer bytes than asked; both go on.
    const ssize_t n = ::getrandom(p, left, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : EIO;
      EOSError failure("getrandom failed: " + std::string(std::strerror(error)) + " (errno " +
                       std::to_string(error) + ")");
      failure.SetCallChain(CaptureCallChain());
      throw failure;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

}  // namespace keyloom
