/*
 * Answers, for each optional block-function path, whether this processor runs it, by combining the
 * feature flags CpuFeatures reports, and picks from a path list the last entry whose test holds.
 */
#include "digest/BlockPaths.h"

#include "platform/CpuFeatures.h"

namespace keyloom::digest_detail {

bool RunsAnywhere() {
  return true;
}

bool RunsShaExtensions() {
  const TCpuFeatures& cpu = CpuFeatures();
  return cpu.Sha && cpu.Ssse3 && cpu.Sse41;
}

bool RunsBmi() {
  return CpuFeatures().Bmi1 && CpuFeatures().Bmi2;
}

bool RunsAvx2Bmi() {
  return CpuFeatures().Avx2 && RunsBmi();
}

bool RunsAvx512Bmi() {
  return CpuFeatures().Avx512F && CpuFeatures().Avx512VL && RunsAvx2Bmi();
}

// Every processor with the Cryptographic Extension has both; each is asked all the same.
bool RunsArmSha1Sha2() {
  return CpuFeatures().ArmSha1 && CpuFeatures().ArmSha2;
}

bool RunsArmSha512() {
  return CpuFeatures().ArmSha512;
}

bool RunsArmSha3() {
  return CpuFeatures().ArmSha3;
}

std::size_t FastestPath(std::span<const THashPath> paths) {
  std::size_t fastest = 0;
  // Lists run from slowest to fastest, so a later supported entry replaces an earlier one; entry 0
  // tests RunsAnywhere and is the result when no later path is supported.
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (paths[i].Supported()) fastest = i;
  }
  return fastest;
}

}  // namespace keyloom::digest_detail
