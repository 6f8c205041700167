#include "platform/CpuFeatures.h"

// The C library has read the processor's feature bits at start-up and checked them against
// what the kernel enables; asking it costs no CPUID instruction of our own.
#if defined(__x86_64__) && __has_include(<sys/platform/x86.h>)
#if defined(__clang__)
// The header spells its return type _Bool, which clang does not take in C++.
#define _Bool bool
#include <sys/platform/x86.h>
#undef _Bool
#else
#include <sys/platform/x86.h>
#endif
#define KEYLOOM_HAS_LIBC_CPU_FEATURES 1
#endif

// On 64-bit ARM the kernel hands each process the features it enables as the bits of
// AT_HWCAP (Linux, Documentation/arch/arm64/elf_hwcaps.rst).
#if defined(__aarch64__) && defined(__linux__)
#include <asm/hwcap.h>
#include <sys/auxv.h>
#define KEYLOOM_HAS_ARM64_HWCAP 1
#endif

namespace keyloom {

TCpuFeatures ReadCpuFeatures() {
  TCpuFeatures features;
#if defined(KEYLOOM_HAS_LIBC_CPU_FEATURES)
  features.Ssse3 = CPU_FEATURE_ACTIVE(SSSE3);
  features.Sse41 = CPU_FEATURE_ACTIVE(SSE4_1);
  features.Sha = CPU_FEATURE_ACTIVE(SHA);
  features.Bmi1 = CPU_FEATURE_ACTIVE(BMI1);
  features.Bmi2 = CPU_FEATURE_ACTIVE(BMI2);
  features.Avx2 = CPU_FEATURE_ACTIVE(AVX2);
  features.Avx512F = CPU_FEATURE_ACTIVE(AVX512F);
  features.Avx512VL = CPU_FEATURE_ACTIVE(AVX512VL);
#endif
#if defined(KEYLOOM_HAS_ARM64_HWCAP)
  const unsigned long hwcap = ::getauxval(AT_HWCAP);
  features.ArmSha1 = (hwcap & HWCAP_SHA1) != 0;
  features.ArmSha2 = (hwcap & HWCAP_SHA2) != 0;
  features.ArmSha512 = (hwcap & HWCAP_SHA512) != 0;
  features.ArmSha3 = (hwcap & HWCAP_SHA3) != 0;
#endif
  return features;
}

}  // namespace keyloom
