// How strong a generated text is, in bits: log2 of the number of texts its rules can produce
// where each is as likely as the others, their Shannon entropy where they are not.
#pragma once

#include <cstdint>

#include "generation/PoolClasses.h"

namespace keyloom {

// A password of `length` characters drawn from `pool`. Under the every-class rule, only the
// passwords that hold a character of every class of the pool count (by inclusion and
// exclusion), unless the password is too short to hold one of each.
double PasswordBits(const PoolClasses& pool, std::int64_t length, bool every_class);

// The chance that one draw of such a password holds a character of every class of the pool,
// so that the every-class rule keeps it (1 where the password is too short to hold one of each).
double EveryClassChance(const PoolClasses& pool, std::int64_t length);

// A case variant of a simple password of `length` drawn from `simple_pool` (letters in pairs of
// both cases, and digits, each as likely as the others): a variant tells nothing of the case
// its letters were drawn in.
double CaseVariantBits(const PoolClasses& simple_pool, std::int64_t length, bool every_class);

// A passphrase of `words` words of the word list; under the every-class rule one digit after
// one of the words adds its choices.
double PassphraseBits(std::int32_t words, bool every_class);

// The GUID shows 32 hexadecimal digits of a digest of a much longer random text.
inline constexpr double kGuidBits = 128.0;

// Every text of a run seeded from its process id follows from that id, so none can be
// stronger than log2 of the number of ids the system can give.
double SeedBits(std::uint64_t process_ids);
double CappedBySeed(double bits, double seed_bits);

}  // namespace keyloom
