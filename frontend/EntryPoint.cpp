#include "frontend/EntryPoint.h"

#include <new>
#include <vector>

#include "buildinfo/Banner.h"
#include "frontend/Generate.h"
#include "frontend/Help.h"
#include "frontend/JsonReport.h"
#include "frontend/Options.h"
#include "frontend/Report.h"
#include "frontend/Version.h"
#include "generation/Passwords.h"
#include "generation/RandomSource.h"
#include "generation/Strength.h"
#include "generation/WordSource.h"
#include "platform/UnhandledReport.h"

namespace keyloom {
namespace {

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
    case OptionStop::RefusedValue:
      platform.StandardError().Line(settings.Refusal);
      return RefuseParameters(platform, build_info, settings);
    case OptionStop::HelpWithAdditions:
      ShowHelp(platform, build_info, false, settings.BuildInfoOn);
      ShowHelpAdditions(platform.StandardOutput());
      return ExitCode::Success;
    case OptionStop::Version:
      return ShowVersion(platform, build_info) ? ExitCode::Success : ExitCode::BuildInfoUnreadable;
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
  // JSON takes the place of the banner and the text report.
  if (!settings.JsonOn && settings.HeaderOn &&
      !ShowBanner(platform, build_info, settings.BuildInfoOn)) {
    code = ExitCode::BuildInfoUnreadable;
  }
  TextWriter& out = platform.StandardOutput();
  if (!settings.LengthValid) ShowLengthNotice(settings.JsonOn ? platform.StandardError() : out);

  const std::vector<ShownText> shown = ShownTexts(settings);
  // The process-id count is asked for only where a figure needs it.
  const std::vector<double> bits =
      settings.JsonOn
          ? RunBits(settings, settings.SystemRandomOn ? 0.0 : SeedBits(platform.ProcessIdCount()))
          : std::vector<double>();
  // Reports of more than one line stand apart by an empty line; one-line reports follow each
  // other directly. Each report is written as soon as it is made, so memory stays the same
  // whatever the count.
  bool separated = false;
  for (std::uint32_t n = 0; n < settings.ReportCount; ++n) {
    const RunResults results = Generate(settings, shown);
    if (settings.JsonOn) {
      ShowJsonReport(out, settings, results, shown, bits);
      continue;
    }
    if (separated) out.EndLine();
    const std::uint64_t lines_before = out.LinesEnded();
    ShowReport(out, settings, results);
    separated = out.LinesEnded() - lines_before > 1;
  }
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
