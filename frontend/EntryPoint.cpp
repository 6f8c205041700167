#include "frontend/EntryPoint.h"

#include <new>
#include <vector>

#include "buildinfo/Banner.h"
#include "digest/HashText.h"
#include "frontend/Help.h"
#include "frontend/Options.h"
#include "frontend/Report.h"
#include "generation/Guid.h"
#include "generation/Passwords.h"
#include "generation/RandomSource.h"
#include "generation/WordSource.h"
#include "platform/UnhandledReport.h"

namespace keyloom {
namespace {

constexpr std::int32_t kGuidTextLength = 4096;

RunResults Generate(const RunSettings& s) {
  RunResults r;
  // The order of these calls decides every character drawn for a given seed.
  r.SimplePwd = MakeSimplePassword(s.PwdLength);
  r.SimpleLowerPwd = LowerAscii(r.SimplePwd);
  r.SimpleUpperPwd = UpperAscii(r.SimplePwd);
  r.StrongPwd = MakeComplexPassword(s.PwdLength, DefaultExclusionSet());
  r.ComplexPwd = MakeComplexPassword(s.PwdLength, s.ExclusionSet);
  switch (s.Mode) {
    case CharSetMode::Exclude:
      r.CustomPwd = MakeComplexPassword(s.PwdLength, s.ExclusionSet);
      break;
    case CharSetMode::Include:
      r.CustomPwd = MakeCustomPassword(s.PwdLength, s.InclusionSet);
      break;
    case CharSetMode::Default:
      r.CustomPwd = r.ComplexPwd;
      break;
  }
  r.Guid = MakeGuid(kGuidTextLength);

  r.SimpleHash = MakeHashText(r.SimplePwd, s.HashName);
  r.SimpleLowerHash = MakeHashText(r.SimpleLowerPwd, s.HashName);
  r.SimpleUpperHash = MakeHashText(r.SimpleUpperPwd, s.HashName);
  r.StrongHash = MakeHashText(r.StrongPwd, s.HashName);
  r.ComplexHash = MakeHashText(r.ComplexPwd, s.HashName);
  r.CustomHash = MakeHashText(r.CustomPwd, s.HashName);
  r.GuidHash = MakeHashText(r.Guid, s.HashName);
  return r;
}

// The help screen after parameters that cannot be used.
ExitCode RefuseParameters(Platform& platform, TFileVersionInfoRec& build_info,
                          const RunSettings& s) {
  ShowHelp(platform, build_info, false, s.BuildInfoOn);
  return ExitCode::InvalidParameters;
}

std::vector<ByteString> ArgumentsOf(const Platform& platform) {
  std::vector<ByteString> arguments;
  for (int i = 1; i <= platform.ArgumentCount(); ++i) arguments.push_back(platform.Argument(i));
  return arguments;
}

}  // namespace

ExitCode RunKeyloom(Platform& platform) {
  SeedRandom(platform.ProcessId());
  const ParsedArguments parsed = ParseArguments(ArgumentsOf(platform));
  const RunSettings& settings = parsed.settings;
  TFileVersionInfoRec build_info;

  // An option that stops the loop decides the code; a banner that could not read the build
  // information does not change it.
  switch (parsed.stop) {
    case OptionStop::Info:
      ShowBanner(platform, build_info, true);
      return ExitCode::HelpRequested;
    case OptionStop::Help:
      ShowHelp(platform, build_info, false, settings.BuildInfoOn);
      return ExitCode::HelpRequested;
    case OptionStop::HelpWithCodes:
      // The help screen begins with the banner again, so both appear twice.
      ShowBanner(platform, build_info, true);
      ShowHelp(platform, build_info, true, true);
      return ExitCode::HelpRequested;
    case OptionStop::UnknownHashName:
      return RefuseParameters(platform, build_info, settings);
    case OptionStop::None:
      break;
  }
  if (!settings.ParamsValid) return RefuseParameters(platform, build_info, settings);
  // An exclusion set that leaves nothing to draw is refused like any invalid parameter.
  if (!LeavesComplexCandidates(settings.ExclusionSet)) {
    platform.StandardError().Line("Exclusion set leaves no characters to choose from");
    return RefuseParameters(platform, build_info, settings);
  }

  // With -R every word comes from the system's generator, and the seed stored above plays no
  // part. Its first block is fetched before anything is printed, so that a source that fails
  // leaves nothing on standard output; the words it gave are wiped when the run ends.
  SystemWordSource system_words(platform);
  const ScopedWordSource words(TheRandomSource(),
                               settings.SystemRandomOn ? &system_words : nullptr);
  if (settings.SystemRandomOn) TheRandomSource().PendingWords();

  ExitCode code = ExitCode::Success;
  if (settings.HeaderOn && !ShowBanner(platform, build_info, settings.BuildInfoOn)) {
    code = ExitCode::BuildInfoUnreadable;
  }
  TextWriter& out = platform.StandardOutput();
  if (!settings.LengthValid) ShowLengthNotice(out);
  const RunResults results = Generate(settings);
  ShowReport(out, settings, results);
  return code;
}

ExitCode RunGuarded(Platform& platform) {
  TextWriter& err = platform.StandardError();
  try {
    platform.Start();
    const ScopedCodePages code_pages(platform.CodePages());
    return RunKeyloom(platform);
  } catch (const Exception& error) {
    const auto& chain = error.CallChain();
    WriteUnhandledReport(err, error.KindName(), error.Message(), chain.data(), chain.size());
  } catch (const std::bad_alloc&) {
    WriteUnhandledReport(err, "EOutOfMemory", "Out of memory", nullptr, 0);
  } catch (const std::exception& error) {
    WriteUnhandledReport(err, "Exception", error.what(), nullptr, 0);
  }
  return ExitCode::UnhandledError;
}

}  // namespace keyloom
