#include "platform/CpuFeatures.h"

#include <cpuid.h>

#include <cstdint>

namespace keyloom {

namespace {

// XCR0, the register state the operating system saves on a task switch.
std::uint64_t SavedRegisterState() {
  std::uint32_t low = 0, high = 0;
  __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

}  // namespace

// CPUID leaves 1 and 7 (Intel SDM volume 2, CPUID).
TCpuFeatures ReadCpuFeatures() {
  TCpuFeatures features;
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid_max(0, nullptr) < 7) return features;
  __cpuid_count(1, 0, eax, ebx, ecx, edx);
  features.Ssse3 = (ecx >> 9) & 1;
  features.Sse41 = (ecx >> 19) & 1;
  const bool osxsave = (ecx >> 27) & 1;
  const bool avx = (ecx >> 28) & 1;
  const std::uint64_t saved = osxsave ? SavedRegisterState() : 0;
  const bool ymm_saved = avx && (saved & 0x6) == 0x6;          // XMM and YMM state
  const bool zmm_saved = ymm_saved && (saved & 0xE0) == 0xE0;  // opmask, ZMM0-15 upper, ZMM16-31
  __cpuid_count(7, 0, eax, ebx, ecx, edx);
  features.Sha = (ebx >> 29) & 1;
  features.Bmi1 = (ebx >> 3) & 1;
  features.Bmi2 = (ebx >> 8) & 1;
  features.Avx2 = ymm_saved && ((ebx >> 5) & 1);
  features.Avx512F = zmm_saved && ((ebx >> 16) & 1);
  features.Avx512VL = zmm_saved && ((ebx >> 31) & 1);
  return features;
}

}  // namespace keyloom
