#include "digest/AcceleratedBlocks.h"

#if defined(KEYLOOM_X86_64_PATHS)

#include "digest/KeccakRounds.h"

namespace keyloom::digest_detail {

// The portable permutation as it is; with BMI2 each rotation is one rorx into a free register.
__attribute__((target("bmi2"))) void KeccakF1600Bmi2(std::uint64_t* lanes) {
  KeccakF1600(lanes);
}

}  // namespace keyloom::digest_detail

#endif
