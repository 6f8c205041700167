// The catalogue of digest engines: for each engine class its name, sizes, factory and block
// functions, and the table of accepted algorithm names with the engine each selects. The hash
// text, the front end's name list, the tests and the benchmark all read it.
#pragma once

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

// The lengths are the engine class's own, the ones its constructor passes on.
template <typename Engine>
constexpr THashEngineInfo Entry(std::string_view class_name, std::string_view standard_name,
                                std::span<const THashPath> paths) {
  return {class_name,
          standard_name,
          Engine::kDigestLength,
          Engine::kBlockLength,
          &CreateEngine<Engine>,
          paths,
          &CreateEngineOnPath<Engine>};
}

}  // namespace digest_detail

// Every engine class, SHA-0 included.
inline constexpr THashEngineInfo HashEngines[] = {
    digest_detail::Entry<TMD5>("TMD5", "MD5", digest_detail::kPortableOnly),
    digest_detail::Entry<TSHA0>("TSHA0", "SHA-0", digest_detail::kPortableOnly),
    digest_detail::Entry<TSHA1>("TSHA1", "SHA-1", digest_detail::kShaExtensionPaths),
    digest_detail::Entry<TSHA2_256>("TSHA2_256", "SHA-256", digest_detail::kShaExtensionPaths),
    digest_detail::Entry<TSHA2_384>("TSHA2_384", "SHA-384", digest_detail::kSha512Paths),
    digest_detail::Entry<TSHA2_512>("TSHA2_512", "SHA-512", digest_detail::kSha512Paths),
    digest_detail::Entry<TSHA3_256>("TSHA3_256", "SHA3-256", digest_detail::kKeccakPaths),
    digest_detail::Entry<TSHA3_384>("TSHA3_384", "SHA3-384", digest_detail::kKeccakPaths),
    digest_detail::Entry<TSHA3_512>("TSHA3_512", "SHA3-512", digest_detail::kKeccakPaths),
};

// The entry whose StandardName is `name`; null when there is none.
constexpr const THashEngineInfo* FindHashEngine(std::string_view name) {
  for (const THashEngineInfo& engine : HashEngines) {
    if (engine.StandardName == name) return &engine;
  }
  return nullptr;
}

// One algorithm name the program accepts (upper case) and the engine it selects. A shorthand
// is not kept as given: the option that selects it takes the engine's canonical name instead,
// the first name this table lists for the same engine.
struct THashEngineName {
  std::string_view Name;
  const THashEngineInfo* Engine;
  bool Shorthand = false;
};

inline constexpr bool kShorthand = true;

// Every accepted name, in the order the help and the documentation list them; SHA-0 has none.
// Any other name selects SHA-1.
inline constexpr THashEngineName HashEngineNames[] = {
    {"SHA3_512", FindHashEngine("SHA3-512")},
    {"SHA3_384", FindHashEngine("SHA3-384")},
    {"SHA3_256", FindHashEngine("SHA3-256")},
    {"SHA3", FindHashEngine("SHA3-384"), kShorthand},
    {"SHA2_512", FindHashEngine("SHA-512")},
    {"SHA2_384", FindHashEngine("SHA-384")},
    {"SHA2_256", FindHashEngine("SHA-256")},
    {"SHA512", FindHashEngine("SHA-512")},
    {"SHA384", FindHashEngine("SHA-384")},
    {"SHA256", FindHashEngine("SHA-256")},
    {"SHA2", FindHashEngine("SHA-256"), kShorthand},
    {"SHA1", FindHashEngine("SHA-1")},
    {"MD5", FindHashEngine("MD5")},
};

// The row of the accepted name `name` (exact, upper case); null for any other name.
constexpr const THashEngineName* FindHashEngineName(std::string_view name) {
  for (const THashEngineName& entry : HashEngineNames) {
    if (entry.Name == name) return &entry;
  }
  return nullptr;
}

// The name a selection of `name` keeps: for a shorthand its engine's canonical name, for any
// other name the name itself.
constexpr std::string_view CanonicalHashName(std::string_view name) {
  const THashEngineName* const entry = FindHashEngineName(name);
  if (entry == nullptr || !entry->Shorthand) return name;
  for (const THashEngineName& other : HashEngineNames) {
    if (other.Engine == entry->Engine && !other.Shorthand) return other.Name;
  }
  return name;
}

namespace digest_detail {

// Each name names an engine, once, and each shorthand's engine has a name of its own.
constexpr bool NameTableIsSound() {
  for (const THashEngineName& entry : HashEngineNames) {
    if (entry.Engine == nullptr || FindHashEngineName(entry.Name) != &entry) return false;
    if (entry.Shorthand && CanonicalHashName(entry.Name) == entry.Name) return false;
  }
  return true;
}
static_assert(NameTableIsSound());

}  // namespace digest_detail

}  // namespace keyloom
