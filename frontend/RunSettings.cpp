/*
 * Builds the report's default labels and the list of accepted hash names, which are copied from
 * the hash engine catalogue in its own order.
 */
#include "frontend/RunSettings.h"

#include "digest/HashEngines.h"

namespace keyloom {

ReportLabels DefaultLabels() {
  return {
      " Pwd Length......... ", " Current Hash....... ", " Complex Pwd........ ",
      " Complex Pwd Hash... ", " Custom Pwd......... ", " Custom Pwd Hash.... ",
      " Strong Pwd......... ", " Strong Pwd Hash.... ", " Simple Pwd ........ ",
      " Simple Pwd Hash.... ", " Simple (L) Pwd .... ", " Simple (L) Hash.... ",
      " Simple (U) Pwd..... ", " Simple (U) Hash.... ", " 32-bit GUID........ ",
      " 32-bit GUID Hash... ", " One-line Output.... ", " Passphrase......... ",
      " Passphrase Hash.... ",
  };
}

// Makes one ByteString per catalogue entry, in catalogue order, so an empty catalogue gives an
// empty list.
TStringArray HashNames() {
  TStringArray names;
  for (const THashEngineName& entry : HashEngineNames) names.emplace_back(std::string(entry.Name));
  return names;
}

}  // namespace keyloom
