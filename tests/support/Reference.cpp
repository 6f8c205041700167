/*
 * Redoes the program's password draws with the header's std::mt19937 wrapper, so that tests can
 * compare passwords character for character. Simple and complex passwords build a list of kept
 * characters in code order and pass it to Rejected; custom passwords draw by index from a pool
 * built here. Each call advances the one shared engine, so calls must come in the program's order.
 */
#include "tests/support/Reference.h"

#include <bitset>
#include <cctype>
#include <regex>

namespace keyloom::testing {

namespace {

bool In(std::string_view set, char c) {
  return set.find(c) != std::string_view::npos;
}

bool IsLookAlike(char c, bool simple) {
  return In(kLookAlikes, c) || (simple && In(kLookAlikesOtherCase, c));
}

// One bit each for upper case, lower case, digit and anything else.
unsigned ClassesOf(std::string_view text) {
  unsigned classes = 0;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    // Exactly one bit per character: for example "aB3!" gives 2|1|4|8 = 15. The cast keeps bytes
    // above 127 out of the ctype calls as negative values.
    classes |= std::isupper(u) ? 1u : std::islower(u) ? 2u : std::isdigit(u) ? 4u : 8u;
  }
  return classes;
}

// The classes every password must hold: none without the rule, or when it is too short.
unsigned Required(std::size_t length, std::string_view pool, ReferenceRules rules) {
  const unsigned held = ClassesOf(pool);
  const auto count = static_cast<std::size_t>(std::bitset<4>(held).count());
  // If the length cannot hold every class of the pool, no draw could succeed, so 0 turns the rule
  // off. For example, length 3 with all four classes gives 0.
  return rules.every_class && length >= count ? held : 0;
}

}  // namespace

std::string ReferenceDraws::Rejected(std::size_t length, const std::string& kept, int first,
                                     int count, ReferenceRules rules) {
  const unsigned required = Required(length, kept, rules);
  std::string password;
  do {
    password.clear();
    while (password.size() < length) {
      if (rules.no_look_alikes) {
        // Under -k straight from the candidates kept, in code order.
        password += kept[static_cast<std::size_t>(Below(static_cast<std::int32_t>(kept.size())))];
        continue;
      }
      // An unkept code is dropped, but it has still used one engine output.
      const char c = static_cast<char>(first + Below(count));
      if (In(kept, c)) password += c;
    }
  } while (ClassesOf(password) != required && required != 0);
  return password;
}

std::string ReferenceDraws::SimplePassword(std::size_t length, ReferenceRules rules) {
  std::string kept;
  // Codes 48 to 122 are the 75 values given to Rejected below; isalnum drops the 7 codes after '9'
  // and the 6 codes after 'Z'.
  for (int i = 48; i <= 122; ++i) {
    const char c = static_cast<char>(i);
    if (std::isalnum(i) && !(rules.no_look_alikes && IsLookAlike(c, true))) kept += c;
  }
  return Rejected(length, kept, 48, 75, rules);
}

std::string ReferenceDraws::ComplexPassword(std::size_t length, std::string_view exclusion,
                                            ReferenceRules rules) {
  std::string kept;
  for (int i = 33; i <= 126; ++i) {
    const char c = static_cast<char>(i);
    if (!In(exclusion, c) && !(rules.no_look_alikes && IsLookAlike(c, false))) kept += c;
  }
  return Rejected(length, kept, 33, 94, rules);
}

std::string ReferenceDraws::CustomPassword(std::size_t length, std::string_view included,
                                           ReferenceRules rules) {
  std::string pool;
  // Digits and included characters go into the pool twice, once with each case of letters, so each
  // is drawn about twice as often as a single letter.
  for (const char* letters : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz"}) {
    for (std::string_view part :
         {std::string_view(letters), std::string_view("0123456789"), included}) {
      for (char c : part) {
        if (!(rules.no_look_alikes && IsLookAlike(c, false))) pool += c;
      }
    }
  }
  const unsigned required = Required(length, pool, rules);
  std::string password;
  do {
    password.clear();
    while (password.size() < length) {
      password += pool[static_cast<std::size_t>(Below(static_cast<std::int32_t>(pool.size())))];
    }
  } while (ClassesOf(password) != required && required != 0);
  return password;
}

bool IsGuidText(const std::string& text) {
  static const std::regex guid(R"(\{[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}\})");
  return std::regex_match(text, guid);
}

int DigestBytes(std::string_view name) {
  if (name == "MD5") return 16;
  if (name == "SHA1") return 20;
  // Only the last three characters decide, so SHA256, SHA2_256 and SHA3_256 all give 32; a name
  // shorter than three is taken whole.
  const std::string_view bits = name.substr(name.size() < 3 ? 0 : name.size() - 3);
  if (bits == "384") return 48;
  if (bits == "512") return 64;
  return 32;
}

}  // namespace keyloom::testing
