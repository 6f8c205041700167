// The accepted hash names as the front end lists them, built from the engine catalogue, and
// the name a selection keeps, against the documented list and its two shorthands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "digest/HashEngines.h"
#include "frontend/RunSettings.h"

namespace keyloom {
namespace {

const std::vector<std::string> kDocumentedNames = {
    "SHA3_512", "SHA3_384", "SHA3_256", "SHA3", "SHA2_512", "SHA2_384", "SHA2_256",
    "SHA512",   "SHA384",   "SHA256",   "SHA2", "SHA1",     "MD5"};

TEST(HashNames, TheDocumentedNamesInTheirOrder) {
  std::vector<std::string> listed;
  for (const ByteString& name : HashNames()) listed.push_back(name.Bytes());
  EXPECT_EQ(listed, kDocumentedNames);
}

TEST(HashNames, OnlyTheTwoShorthandsGiveWayToTheirCanonicalNames) {
  for (const std::string& name : kDocumentedNames) {
    const std::string expected = name == "SHA2" ? "SHA2_256" : name == "SHA3" ? "SHA3_384" : name;
    EXPECT_EQ(CanonicalHashName(name), expected) << name;
  }
  EXPECT_EQ(CanonicalHashName("SHA-256"), "SHA-256") << "a name outside the table stays";
}

}  // namespace
}  // namespace keyloom
