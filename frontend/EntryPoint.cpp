#include "frontend/EntryPoint.h"

#include <new>

#include "buildinfo/Banner.h"
#include "digest/HashText.h"
#include "frontend/Help.h"
#include "frontend/Options.h"
#include "frontend/Report.h"
#include "generation/Guid.h"
#include "generation/Passwords.h"
#include "generation/RandomSource.h"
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

}  // namespace

int RunKeyloom(Platform& platform) {
  SeedRandom(platform.ProcessId());
  platform.SetExitCode(0);
  RunSettings settings;
  TFileVersionInfoRec build_info;

  const int first_option = ApplyLengthStep(platform, settings);
  if (RunOptionLoop(platform, settings, build_info, first_option)) return platform.ExitCode();

  if (!settings.ParamsValid) {
    ShowHelp(platform, build_info, false, settings.BuildInfoOn);
    platform.SetExitCode(2);
    return platform.ExitCode();
  }
  // An exclusion set that leaves nothing to draw is refused like any invalid parameter.
  if (!LeavesComplexCandidates(settings.ExclusionSet)) {
    platform.StandardError().Line("Exclusion set leaves no characters to choose from");
    ShowHelp(platform, build_info, false, settings.BuildInfoOn);
    platform.SetExitCode(2);
    return platform.ExitCode();
  }

  TextWriter& out = platform.StandardOutput();
  if (settings.HeaderOn) ShowBanner(platform, build_info, settings.BuildInfoOn);
  if (!settings.LengthValid) ShowLengthNotice(out);
  const RunResults results = Generate(settings);
  ShowReport(out, settings, results);
  return platform.ExitCode();
}

int RunGuarded(Platform& platform) {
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
  return kUnhandledErrorExitCode;
}

}  // namespace keyloom
