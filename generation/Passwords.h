// The three password generators, the special-character sets they are given, and the rules a
// password may be drawn under beyond its pool: no look-alike characters, every class present.
#pragma once

#include <cstdint>

#include "bytestring/ByteString.h"
#include "generation/PoolClasses.h"

namespace keyloom {

// "<>\"^'%&`|": left out of complex passwords by default.
ByteString DefaultExclusionSet();
// The default nine followed by "!()", in force after -E or -B.
ByteString ExtendedExclusionSet();
// "0ODQ1lI5S2Z8B6G|`'\",.;:": characters that people misread for one another, or miss on paper.
ByteString LookAlikeSet();

struct DrawRules {
  // Leaves LookAlikeSet() out of the pool, after every other character-set option; the simple
  // password also loses the other case of each of its letters, so that neither of its case
  // variants holds one.
  bool NoLookAlikes = false;
  // The classes (1 << CharClass each) of which every password must hold a character: under the
  // every-class rule those its pool holds, as the pool's PoolClasses give them, which the
  // caller works out once for all the passwords of a run; none without the rule. A password
  // that falls short is drawn again whole, so that it is uniform over the passwords that do not;
  // one too short to hold one of each is drawn once.
  ClassMask EveryClass = 0;
};

// Digits and letters of both cases (codes 48..122 drawn, the 13 others discarded).
ByteString MakeSimplePassword(std::int32_t length, DrawRules rules = {});
// Codes 33..126 less the bytes of `exclusion_set`; the set must leave a candidate.
ByteString MakeComplexPassword(std::int32_t length, const ByteString& exclusion_set,
                               DrawRules rules = {});
// Drawn from A-Z, 0-9, the inclusion set, a-z, 0-9, the inclusion set, without rejection;
// each character of the set (whole in the ANSI code page) is one entry, and so is each byte of
// it that begins no character. The password is in the ANSI code page.
ByteString MakeCustomPassword(std::int32_t length, const ByteString& inclusion_set,
                              DrawRules rules = {});

// True when `exclusion_set` (and the look-alikes, if they are left out too) leaves
// MakeComplexPassword at least one candidate.
bool LeavesComplexCandidates(const ByteString& exclusion_set, bool no_look_alikes = false);

// The classes of each generator's pool, as its draws see them.
PoolClasses SimplePoolClasses(bool no_look_alikes);
PoolClasses ComplexPoolClasses(const ByteString& exclusion_set, bool no_look_alikes);
PoolClasses CustomPoolClasses(const ByteString& inclusion_set, bool no_look_alikes);

}  // namespace keyloom
