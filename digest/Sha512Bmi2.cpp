#include "digest/AcceleratedBlocks.h"

#if defined(KEYLOOM_X86_64_PATHS)

#include "digest/Sha2Rounds.h"

namespace keyloom::digest_detail {

// The portable rounds as they are; with BMI2 each rotation is one rorx into a free register.
__attribute__((target("bmi,bmi2"))) void Sha512BlocksBmi2(std::uint64_t* state,
                                                          const std::uint8_t* blocks,
                                                          std::size_t count) {
  Sha2CompressBlocks<TSha512Words, SigmaForm::SideBySide>(state, blocks, count);
}

}  // namespace keyloom::digest_detail

#endif
