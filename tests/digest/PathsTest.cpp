// Every accelerated block function against the portable one of the same engine: every message
// length from 0 to three blocks and one byte, fed whole, in random pieces and through a clone
// taken in the middle. A path this processor does not run is skipped, with the reason.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "tests/digest/EngineParam.h"

namespace keyloom {
namespace {

struct EnginePath {
  const THashEngineInfo* engine;
  std::size_t path;  // index into engine->Paths, never the portable 0
};

std::vector<EnginePath> AcceleratedPaths() {
  std::vector<EnginePath> list;
  for (const THashEngineInfo& engine : HashEngines) {
    for (std::size_t path = 1; path < engine.Paths.size(); ++path) list.push_back({&engine, path});
  }
  return list;
}

void PrintTo(const EnginePath& p, std::ostream* out) {
  *out << p.engine->ClassName << " on " << p.engine->Paths[p.path].Name;
}

THashBytes RandomMessage(std::size_t length, std::mt19937& random) {
  THashBytes message(length);
  for (auto& b : message) b = static_cast<std::uint8_t>(random());
  return message;
}

class AcceleratedPath : public ::testing::TestWithParam<EnginePath> {
 protected:
  void SetUp() override {
    const EnginePath& p = GetParam();
    if (!p.engine->Paths[p.path].Supported()) {
      GTEST_SKIP() << "this processor lacks the instructions of the "
                   << p.engine->Paths[p.path].Name << " path";
    }
  }
  IDigestPtr Portable() const { return GetParam().engine->CreateOnPath(0); }
  IDigestPtr Accelerated() const { return GetParam().engine->CreateOnPath(GetParam().path); }
};

TEST_P(AcceleratedPath, EveryLengthUpToThreeBlocksMatchesThePortablePath) {
  const IDigestPtr portable = Portable();
  const IDigestPtr accelerated = Accelerated();
  const auto block = static_cast<std::size_t>(portable->BlockLength());
  std::mt19937 random(static_cast<std::uint32_t>(block));
  for (std::size_t length = 0; length <= 3 * block + 1; ++length) {
    const THashBytes message = RandomMessage(length, random);
    ASSERT_EQ(accelerated->DigestOfBytes(message)->CopyBytes(),
              portable->DigestOfBytes(message)->CopyBytes())
        << "length " << length;
  }
}

TEST_P(AcceleratedPath, RandomPiecesAndAMidwayCloneMatchThePortablePath) {
  const IDigestPtr portable = Portable();
  const IDigestPtr accelerated = Accelerated();
  const auto block = static_cast<std::size_t>(portable->BlockLength());
  std::mt19937 random(20260202);
  for (int round = 0; round < 200; ++round) {
    // Long enough for runs of several blocks in one call, which the block functions loop over.
    const THashBytes message = RandomMessage(random() % (12 * block), random);
    const THashBytes expected = portable->DigestOfBytes(message)->CopyBytes();
    const std::size_t clone_at = message.empty() ? 0 : random() % message.size();
    accelerated->Reset();
    IDigestPtr clone;
    for (std::size_t at = 0; at < message.size();) {
      const std::size_t piece = std::min<std::size_t>(random() % (4 * block), message.size() - at);
      if (!clone && at + piece > clone_at) {
        accelerated->AddBytes(message, at, clone_at - at);
        clone = accelerated->Clone();
        clone->AddBytes(message, clone_at, at + piece - clone_at);
        accelerated->AddBytes(message, clone_at, at + piece - clone_at);
      } else {
        accelerated->AddBytes(message, at, piece);
        if (clone) clone->AddBytes(message, at, piece);
      }
      at += piece;
    }
    if (!clone) clone = accelerated->Clone();
    ASSERT_EQ(accelerated->FinishDigest()->CopyBytes(), expected) << "length " << message.size();
    ASSERT_EQ(clone->FinishDigest()->CopyBytes(), expected) << "clone, length " << message.size();
  }
}

std::string PathTestName(const ::testing::TestParamInfo<EnginePath>& info) {
  std::string name = std::string(info.param.engine->ClassName) + "_" +
                     std::string(info.param.engine->Paths[info.param.path].Name);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// Where the build has no accelerated path at all, the list is empty.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(AcceleratedPath);
INSTANTIATE_TEST_SUITE_P(EveryPath, AcceleratedPath, ::testing::ValuesIn(AcceleratedPaths()),
                         PathTestName);

}  // namespace
}  // namespace keyloom
