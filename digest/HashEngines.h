// The catalogue of digest engines: for each engine class its name, sizes, factory and the
// algorithm names that select it. The name table, the tests and the benchmark all read it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "digest/Hash.h"
#include "digest/Md5Sha1.h"
#include "digest/Sha2.h"
#include "digest/Sha3.h"

namespace keyloom {

struct THashEngineInfo {
  std::string_view ClassName;  // what AlgorithmName answers
  // The algorithm's name in its standard ("SHA-256"), which OpenSSL also knows it by.
  std::string_view StandardName;
  std::int32_t DigestLength;
  std::int32_t BlockLength;
  IDigestPtr (*Create)();
  // The names MakeHashText accepts for the engine, upper case; none for SHA-0.
  std::span<const std::string_view> Names;
};

namespace digest_detail {

template <typename Engine>
IDigestPtr CreateEngine() {
  return std::make_shared<Engine>();
}

inline constexpr std::string_view kMd5Names[] = {"MD5"};
inline constexpr std::string_view kSha1Names[] = {"SHA1"};
inline constexpr std::string_view kSha256Names[] = {"SHA2_256", "SHA256", "SHA2"};
inline constexpr std::string_view kSha384Names[] = {"SHA2_384", "SHA384"};
inline constexpr std::string_view kSha512Names[] = {"SHA2_512", "SHA512"};
inline constexpr std::string_view kSha3_256Names[] = {"SHA3_256"};
inline constexpr std::string_view kSha3_384Names[] = {"SHA3_384", "SHA3"};
inline constexpr std::string_view kSha3_512Names[] = {"SHA3_512"};

}  // namespace digest_detail

// Every engine class, SHA-0 included, in the order of the name table.
inline constexpr std::array<THashEngineInfo, 9> HashEngines = {{
    {"TMD5", "MD5", 16, 64, &digest_detail::CreateEngine<TMD5>, digest_detail::kMd5Names},
    {"TSHA0", "SHA-0", 20, 64, &digest_detail::CreateEngine<TSHA0>, {}},
    {"TSHA1", "SHA-1", 20, 64, &digest_detail::CreateEngine<TSHA1>, digest_detail::kSha1Names},
    {"TSHA2_256", "SHA-256", 32, 64, &digest_detail::CreateEngine<TSHA2_256>,
     digest_detail::kSha256Names},
    {"TSHA2_384", "SHA-384", 48, 128, &digest_detail::CreateEngine<TSHA2_384>,
     digest_detail::kSha384Names},
    {"TSHA2_512", "SHA-512", 64, 128, &digest_detail::CreateEngine<TSHA2_512>,
     digest_detail::kSha512Names},
    {"TSHA3_256", "SHA3-256", 32, 136, &digest_detail::CreateEngine<TSHA3_256>,
     digest_detail::kSha3_256Names},
    {"TSHA3_384", "SHA3-384", 48, 104, &digest_detail::CreateEngine<TSHA3_384>,
     digest_detail::kSha3_384Names},
    {"TSHA3_512", "SHA3-512", 64, 72, &digest_detail::CreateEngine<TSHA3_512>,
     digest_detail::kSha3_512Names},
}};

// The entry whose StandardName is `name`; null when there is none.
constexpr const THashEngineInfo* FindHashEngine(std::string_view name) {
  for (const THashEngineInfo& engine : HashEngines) {
    if (engine.StandardName == name) return &engine;
  }
  return nullptr;
}

}  // namespace keyloom
