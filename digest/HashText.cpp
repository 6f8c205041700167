/*
 * Maps an algorithm name to a new digest engine and formats a text's digest as "[" plus lower-case
 * hexadecimal plus "]".
 */
#include "digest/HashText.h"

#include "digest/HashEngines.h"

namespace keyloom {

IDigestPtr CreateHashEngine(const ByteString& name) {
  const THashEngineName* const entry = FindHashEngineName(UpperAscii(name).View());
  // Found once at compile time; a name missing from the catalogue uses this entry, so an empty or
  // misspelled name gives SHA-1.
  static constexpr const THashEngineInfo* kFallback = FindHashEngine("SHA-1");
  return (entry != nullptr ? entry->Engine : kFallback)->Create();
}

ByteString MakeHashText(const ByteString& text, const ByteString& name) {
  const IDigestPtr engine = CreateHashEngine(name);
  const IDigestResultPtr digest = engine->DigestOfText(text, Utf8Encoding());
  return "[" + LowerAscii(digest->HexText(false)) + "]";
}

}  // namespace keyloom
