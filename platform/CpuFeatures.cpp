/*
 * Reads the processor's features on the first call only, then keeps them.
 */
#include "platform/CpuFeatures.h"

namespace keyloom {

const TCpuFeatures& CpuFeatures() {
  static const TCpuFeatures features = ReadCpuFeatures();
  return features;
}

}  // namespace keyloom
