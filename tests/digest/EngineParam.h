// Catalogue entries as test parameters: GoogleTest shows an entry by its class name.
#pragma once

#include <ostream>

#include "digest/HashEngines.h"

namespace keyloom {

inline void PrintTo(const THashEngineInfo& info, std::ostream* out) {
  *out << info.ClassName;
}

}  // namespace keyloom
