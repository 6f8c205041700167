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
  return features;
}

}  // namespace keyloom
