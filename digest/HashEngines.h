// The catalogue of digest engines: for each engine class its name, sizes, factory and the
// algorithm names that select it. The name table, the tests and the benchmark all read it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>

#include "digest/BlockPaths.h"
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
  // The block functions the engine can run on, the portable one first; Create takes the
  // fastest this processor runs, CreateOnPath the one given by its index.
  std::span<const THashPath> Paths;
  IDigestPtr (*CreateOnPath)(std::size_t path);
};

namespace digest_detail {

template <typename Engine>
IDigestPtr CreateEngine() {
  return std::make_shared<Engine>();
}

template <typename Engine>
IDigestPtr CreateEngineOnPath(std::size_t path) {
  if constexpr (std::is_constructible_v<Engine, std::size_t>) {
    return std::make_shared<Engine>(path);
  } else {
    return std::make_shared<Engine>();  // the portable path is its only one
  }
}

template <typename Engine>
constexpr THashEngineInfo Entry(std::string_view class_name, std::string_view standard_name,
                                std::int32_t digest_length, std::int32_t block_length,
                                std::span<const std::string_view> names,
                                std::span<const THashPath> paths) {
  return {class_name,
          standard_name,
          digest_length,
          block_length,
          &CreateEngine<Engine>,
          names,
          paths,
          &CreateEngineOnPath<Engine>};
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
    digest_detail::Entry<TMD5>("TMD5", "MD5", 16, 64, digest_detail::kMd5Names,
                               digest_detail::kPortableOnly),
    digest_detail::Entry<TSHA0>("TSHA0", "SHA-0", 20, 64, {}, digest_detail::kPortableOnly),
    digest_detail::Entry<TSHA1>("TSHA1", "SHA-1", 20, 64, digest_detail::kSha1Names,
                                digest_detail::kShaExtensionPaths),
    digest_detail::Entry<TSHA2_256>("TSHA2_256", "SHA-256", 32, 64, digest_detail::kSha256Names,
                                    digest_detail::kShaExtensionPaths),
    digest_detail::Entry<TSHA2_384>("TSHA2_384", "SHA-384", 48, 128, digest_detail::kSha384Names,
                                    digest_detail::kSha512Paths),
    digest_detail::Entry<TSHA2_512>("TSHA2_512", "SHA-512", 64, 128, digest_detail::kSha512Names,
                                    digest_detail::kSha512Paths),
    digest_detail::Entry<TSHA3_256>("TSHA3_256", "SHA3-256", 32, 136, digest_detail::kSha3_256Names,
                                    digest_detail::kKeccakPaths),
    digest_detail::Entry<TSHA3_384>("TSHA3_384", "SHA3-384", 48, 104, digest_detail::kSha3_384Names,
                                    digest_detail::kKeccakPaths),
    digest_detail::Entry<TSHA3_512>("TSHA3_512", "SHA3-512", 64, 72, digest_detail::kSha3_512Names,
                                    digest_detail::kKeccakPaths),
}};

// The entry whose StandardName is `name`; null when there is none.
constexpr const THashEngineInfo* FindHashEngine(std::string_view name) {
  for (const THashEngineInfo& engine : HashEngines) {
    if (engine.StandardName == name) return &engine;
  }
  return nullptr;
}

}  // namespace keyloom
