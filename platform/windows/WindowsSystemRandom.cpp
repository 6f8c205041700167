// BCryptGenRandom with the system's preferred generator as the system's random generator.
#include <windows.h>

#include <bcrypt.h>

#include <cstdio>
#include <string>

#include "platform/NativePlatform.h"
#include "platform/SystemRandom.h"
#include "platform/windows/MessageText.h"

namespace keyloom {

void ReadSystemRandom(std::span<std::byte> bytes) {
  std::byte* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    // One call takes at most a ULONG's worth of bytes.
    const ULONG chunk = static_cast<ULONG>(left < 0x40000000u ? left : 0x40000000u);
    const NTSTATUS status = ::BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(p), chunk,
                                              BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    if (status < 0) {
      char code[16];
      std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(status));
      const std::string text =
          MessageText(static_cast<DWORD>(status), ::GetModuleHandleA("ntdll.dll"));
      EOSError failure("BCryptGenRandom failed: " + (text.empty() ? "" : text + " ") +
                       "(NTSTATUS " + code + ")");
      failure.SetCallChain(CaptureCallChain());
      throw failure;
    }
    p += chunk;
    left -= chunk;
  }
}

}  // namespace keyloom
