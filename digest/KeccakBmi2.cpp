#include "digest/AcceleratedBlocks.h"

#if defined(KEYLOOM_X86_64_PATHS)

#include "digest/KeccakRounds.h"

namespace keyloom::digest_detail {

// Chi takes one andn a lane, so no lane is held complemented; each rotation is one rorx into a
// free register.
__attribute__((target("bmi,bmi2"))) void KeccakF1600Bmi2(std::uint64_t* lanes) {
  KeccakF1600<false>(lanes);
}

}  // namespace keyloom::digest_detail

#endif
