// Independent references the tests hold the program to: the password drawing redone with
// std::mt19937, the shape of a GUID, and the digest length of each algorithm.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace keyloom::testing {

// The special characters left out of a complex password by default.
inline constexpr std::string_view kDefaultExclusion = "<>\"^'%&`|";

// Draws from std::mt19937 the way the generators do: a number below n is the high 32 bits of
// n times the next output.
class ReferenceDraws {
 public:
  explicit ReferenceDraws(std::uint32_t seed) : engine_(seed) {}
  std::int32_t Below(std::int32_t n) {
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(n) * engine_()) >> 32);
  }
  std::uint32_t Word() { return engine_(); }

  // A simple password: codes from 48 on, the 13 punctuation codes among them dropped.
  std::string SimplePassword(std::size_t length);
  // A complex password: codes 33 to 126, those in `exclusion` dropped.
  std::string ComplexPassword(std::size_t length, std::string_view exclusion = kDefaultExclusion);

 private:
  std::mt19937 engine_;
};

// True for a GUID as the program shows it: 32 lower-case hexadecimal digits in groups of 8,
// 4, 4, 4 and 12, in braces.
bool IsGuidText(const std::string& text);

// The digest length in bytes of the algorithm a report names `name`: MD5, SHA1, SHA256,
// SHA384, SHA512, or SHA2_ or SHA3_ with 256, 384 or 512.
int DigestBytes(std::string_view name);

}  // namespace keyloom::testing
