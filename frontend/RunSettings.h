// The run's settings as the option parser leaves them, the texts a run generates, and the
// list of accepted hash names.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "bytestring/ByteString.h"
#include "generation/Passwords.h"

namespace keyloom {

using TStringArray = std::vector<ByteString>;

enum class CharSetMode { Default, Exclude, Include };

// Positions of the report's seventeen labels in RunSettings::Labels.
enum Label : std::size_t {
  LengthLabel,
  HashNameLabel,
  ComplexLabel,
  ComplexHashLabel,
  CustomLabel,
  CustomHashLabel,
  StrongLabel,
  StrongHashLabel,
  SimpleLabel,
  SimpleHashLabel,
  SimpleLowerLabel,
  SimpleLowerHashLabel,
  SimpleUpperLabel,
  SimpleUpperHashLabel,
  GuidLabel,
  GuidHashLabel,
  OneLineLabel,
  LabelCount
};

using ReportLabels = std::array<ByteString, LabelCount>;

// The seventeen 21-character labels of the report.
ReportLabels DefaultLabels();

// The password lengths the first argument may ask for, and the length used otherwise.
inline constexpr std::int32_t kShortestPwdLength = 8;
inline constexpr std::int32_t kLongestPwdLength = 4096;
inline constexpr std::int32_t kDefaultPwdLength = 16;

// How many reports one run may print (-n:N).
inline constexpr std::uint32_t kMostReports = 100000000;

// What follows the length and the hash name where they stand as columns before a hash.
inline constexpr char kColumnGap[] = "  ";

struct RunSettings {
  std::int32_t PwdLength = kDefaultPwdLength;
  bool LengthValid = true;
  bool ParamsValid = true;
  bool BuildInfoOn = false;
  bool HeaderOn = true;
  bool LengthLineOn = true;
  bool HashNameLineOn = true;
  bool SimpleOn = true;
  bool ComplexOn = true;
  bool HashesOn = true;
  bool GuidOn = true;
  bool OneLineOn = false;
  bool FullOn = false;
  bool VerboseOn = false;
  // Every word drawn comes from the operating system's generator instead of MT19937.
  bool SystemRandomOn = false;
  // Reports printed from the one stream, after one banner.
  std::uint32_t ReportCount = 1;
  // One JSON object per report on standard output, in place of the banner and the text report.
  bool JsonOn = false;
  // The line for standard error when an option refuses its value.
  ByteString Refusal;
  ByteString ExclusionSet = DefaultExclusionSet();
  ByteString InclusionSet;
  CharSetMode Mode = CharSetMode::Default;
  ByteString HashName = "SHA1";
  ByteString LengthText;
  ByteString LengthColumn;
  ByteString HashNameColumn;
  ReportLabels Labels = DefaultLabels();
};

struct RunResults {
  ByteString SimplePwd, SimpleLowerPwd, SimpleUpperPwd, StrongPwd, ComplexPwd, CustomPwd, Guid;
  ByteString SimpleHash, SimpleLowerHash, SimpleUpperHash, StrongHash, ComplexHash, CustomHash,
      GuidHash;
};

// The accepted hash names, in the order they are listed: those of the engine catalogue.
TStringArray HashNames();

}  // namespace keyloom
