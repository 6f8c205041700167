#include "tests/support/Reference.h"

#include <cctype>
#include <regex>

namespace keyloom::testing {

std::string ReferenceDraws::SimplePassword(std::size_t length) {
  std::string password;
  while (password.size() < length) {
    const char c = static_cast<char>(48 + Below(75));
    if (std::isalnum(static_cast<unsigned char>(c))) password += c;
  }
  return password;
}

std::string ReferenceDraws::ComplexPassword(std::size_t length, std::string_view exclusion) {
  std::string password;
  while (password.size() < length) {
    const char c = static_cast<char>(33 + Below(94));
    if (exclusion.find(c) == std::string_view::npos) password += c;
  }
  return password;
}

bool IsGuidText(const std::string& text) {
  static const std::regex guid(R"(\{[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}\})");
  return std::regex_match(text, guid);
}

int DigestBytes(std::string_view name) {
  if (name == "MD5") return 16;
  if (name == "SHA1") return 20;
  const std::string_view bits = name.substr(name.size() < 3 ? 0 : name.size() - 3);
  if (bits == "384") return 48;
  if (bits == "512") return 64;
  return 32;
}

}  // namespace keyloom::testing
