// A conversion opener that answers as iconv_open does when the C library's conversion modules
// are out of reach, for the tests of what a run writes without them.
#pragma once

#include <cerrno>

namespace keyloom::testing {

inline void* RefuseEveryConversion(const char*, const char*) {
  errno = EINVAL;
  return reinterpret_cast<void*>(-1);
}

}  // namespace keyloom::testing
