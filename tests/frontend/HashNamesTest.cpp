// The names the option parser accepts and the names the digest engine maps to engines are
// kept in two places, each in its own order: they must be the same thirteen names.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "digest/HashText.h"
#include "frontend/RunSettings.h"

namespace keyloom {
namespace {

TEST(HashNames, SameNamesAsTheEngineNameTable) {
  std::multiset<std::string> listed;
  for (const ByteString& name : HashNames()) listed.insert(name.Bytes());
  std::multiset<std::string> mapped;
  for (const THashEngineName& entry : HashEngineNames) mapped.insert(std::string(entry.Name));
  EXPECT_EQ(listed, mapped);
  EXPECT_EQ(listed.size(), 13u);
}

}  // namespace
}  // namespace keyloom
