// The texts of one report, drawn in the fixed order that makes a run reproducible for its
// process id, with only what the report shows made in full.
#pragma once

#include <span>

#include "frontend/RunSettings.h"
#include "frontend/TextKinds.h"

namespace keyloom {

// The rules each password of a run is drawn under (-k, and under -y the classes of its pool),
// worked out once for all the reports of the run.
struct PasswordRules {
  DrawRules simple, strong, complex, custom;
  bool every_class = false;  // -y, which the passphrase follows too
  // The least chance, over the run's passwords, that one draw holds every class of its pool.
  double least_chance = 1;
};

// Under -y a password is drawn again until it holds every class; a run where some password
// would need more than this many draws on average is refused rather than left to run for
// minutes (a huge -u set of one special character leaves letters and digits all but absent).
inline constexpr int kMostEveryClassDraws = 1000;
PasswordRules PasswordRulesOf(const RunSettings& settings);

// Makes the texts in `shown` and the hashes it asks for; the other fields stay empty. From
// MT19937 every text consumes its words whether it is shown or not, so that each report draws
// as the full one would; from the system's generator only the texts that are needed draw.
RunResults Generate(const RunSettings& settings, std::span<const ShownText> shown,
                    const PasswordRules& rules);

}  // namespace keyloom
