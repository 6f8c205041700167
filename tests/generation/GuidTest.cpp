/*
 * Checks that a GUID is cut from a SHA-512 hash text, and that MakeGuid hashes a freshly drawn
 * complex password while consuming the shared random source accordingly.
 */
#include <gtest/gtest.h>

#include <random>

#include "digest/HashText.h"
#include "generation/Guid.h"
#include "generation/Passwords.h"
#include "generation/RandomSource.h"
#include "tests/support/Reference.h"

namespace keyloom {
namespace {

TEST(Guid, CutFromTheSha512TextOfAbc) {
  EXPECT_EQ(GuidFromHashText(MakeHashText("abc", "SHA2_512")).Bytes(),
            "{ddaf35a1-9361-7aba-cc41-7349ae204131}");
}

TEST(Guid, DerivedFromAFreshComplexTextAndDrawsItsLength) {
  TheRandomSource() = RandomSource();
  SeedRandom(4242);
  const ByteString text = MakeComplexPassword(4096, ByteString());
  // Reseeding identically makes MakeGuid read the same words that drew text, so both must yield
  // one GUID.
  TheRandomSource() = RandomSource();
  SeedRandom(4242);
  const ByteString guid = MakeGuid(4096);
  EXPECT_EQ(guid.Bytes(), GuidFromHashText(MakeHashText(text, "SHA2_512")).Bytes());
  EXPECT_TRUE(testing::IsGuidText(guid.Bytes())) << guid.Bytes();
  // Matching the word after 4096 discarded ones shows MakeGuid consumed exactly 4096 words.
  std::mt19937 ref(4242);
  ref.discard(4096);
  EXPECT_EQ(TheRandomSource().NextRandomWord(), ref());
}

}  // namespace
}  // namespace keyloom
