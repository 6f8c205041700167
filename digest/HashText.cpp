#include "digest/HashText.h"

#include "digest/HashEngines.h"

namespace keyloom {

namespace {

// The accepted names of the catalogue's engines, in catalogue order.
constexpr std::array<THashEngineName, 13> FlattenNames() {
  std::array<THashEngineName, 13> names{};
  std::size_t at = 0;
  for (const THashEngineInfo& engine : HashEngines) {
    for (const std::string_view name : engine.Names) names[at++] = {name, engine.Create};
  }
  return names;
}

constexpr std::size_t CountNames() {
  std::size_t count = 0;
  for (const THashEngineInfo& engine : HashEngines) count += engine.Names.size();
  return count;
}
static_assert(CountNames() == 13, "the name table holds the thirteen accepted names");

}  // namespace

constexpr std::array<THashEngineName, 13> HashEngineNames = FlattenNames();

IDigestPtr CreateHashEngine(const ByteString& name) {
  const ByteString upper = UpperAscii(name);
  for (const THashEngineName& entry : HashEngineNames) {
    if (upper.View() == entry.Name) return entry.Create();
  }
  return std::make_shared<TSHA1>();
}

ByteString MakeHashText(const ByteString& text, const ByteString& name) {
  const IDigestPtr engine = CreateHashEngine(name);
  const IDigestResultPtr digest = engine->DigestOfText(text, Utf8Encoding());
  return "[" + LowerAscii(digest->HexText(false)) + "]";
}

}  // namespace keyloom
