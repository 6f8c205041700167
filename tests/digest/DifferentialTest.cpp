// Every engine against OpenSSL's libcrypto on random messages of random lengths, fed in
// random pieces, so that lengths and cuts no fixed table lists are covered too.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <memory>
#include <random>
#include <string>

#include "tests/digest/EngineParam.h"

namespace keyloom {
namespace {

using FetchedDigest = std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)>;

FetchedDigest Fetch(std::string_view name) {
  return FetchedDigest(EVP_MD_fetch(nullptr, std::string(name).c_str(), nullptr), &EVP_MD_free);
}

THashBytes OpenSslDigest(const EVP_MD* md, const THashBytes& message) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(message.data(), message.size(), out, &length, md, nullptr);
  return THashBytes(out, out + length);
}

class AgainstOpenSsl : public ::testing::TestWithParam<THashEngineInfo> {};

TEST_P(AgainstOpenSsl, RandomLengthsAndCutsAgree) {
  const THashEngineInfo& info = GetParam();
  const FetchedDigest md = Fetch(info.StandardName);
  if (!md) GTEST_SKIP() << "libcrypto has no " << info.StandardName;
  const IDigestPtr engine = info.Create();
  std::mt19937 random(20260101);
  for (int round = 0; round < 300; ++round) {
    const std::size_t length = random() % 5001;
    THashBytes message(length);
    for (auto& b : message) b = static_cast<std::uint8_t>(random());
    engine->Reset();
    for (std::size_t at = 0; at < length;) {
      // Mostly short pieces, now and then one that spans several blocks.
      const std::size_t limit = random() % 8 == 0 ? 1500 : 150;
      const std::size_t piece = std::min<std::size_t>(random() % limit, length - at);
      engine->AddBytes(message, at, piece);
      at += piece;
    }
    ASSERT_EQ(engine->FinishDigest()->CopyBytes(), OpenSslDigest(md.get(), message))
        << info.StandardName << ", length " << length;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryEngine, AgainstOpenSsl, ::testing::ValuesIn(HashEngines),
                         [](const ::testing::TestParamInfo<THashEngineInfo>& info) {
                           return std::string(info.param.ClassName);
                         });

}  // namespace
}  // namespace keyloom
