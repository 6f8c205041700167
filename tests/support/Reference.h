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
// The characters -k leaves out of every password, as the README lists them, and the other case
// of their letters, which it leaves out of the simple password too.
inline constexpr std::string_view kLookAlikes = "0ODQ1lI5S2Z8B6G|`'\",.;:";
inline constexpr std::string_view kLookAlikesOtherCase = "odqLiszbg";

// -k and -y: look-alikes left out, the simple and complex passwords then drawn straight from
// the candidates left; each password drawn again whole until it holds a character of every
// class (upper, lower, digit, other) that its pool holds.
struct ReferenceRules {
  bool no_look_alikes = false;
  bool every_class = false;
};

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
  std::string SimplePassword(std::size_t length, ReferenceRules rules = {});
  // A complex password: codes 33 to 126, those in `exclusion` dropped.
  std::string ComplexPassword(std::size_t length, std::string_view exclusion = kDefaultExclusion,
                              ReferenceRules rules = {});
  // A custom password of ASCII `included` characters: A-Z, 0-9, included, a-z, 0-9, included,
  // one draw each.
  std::string CustomPassword(std::size_t length, std::string_view included,
                             ReferenceRules rules = {});

 private:
  // Characters first + Below(count), those not in `kept` dropped; under -k characters of
  // `kept` (in code order) taken straight by Below(its size). Drawn whole again while the
  // every-class rule finds a class of `kept` missing.
  std::string Rejected(std::size_t length, const std::string& kept, int first, int count,
                       ReferenceRules rules);

  std::mt19937 engine_;
};

// True for a GUID as the program shows it: 32 lower-case hexadecimal digits in groups of 8,
// 4, 4, 4 and 12, in braces.
bool IsGuidText(const std::string& text);

// The digest length in bytes of the algorithm a report names `name`: MD5, SHA1, SHA256,
// SHA384, SHA512, or SHA2_ or SHA3_ with 256, 384 or 512.
int DigestBytes(std::string_view name);

}  // namespace keyloom::testing
