/*
 * Prints the version banner to standard output, reading the build information first when it has
 * not been loaded.
 */
#include "frontend/Version.h"

namespace keyloom {

bool ShowVersion(Platform& platform, TFileVersionInfoRec& build_info) {
  if (!build_info.Loaded) ReadBuildInfo(platform, ByteString(), build_info);
  // The banner's version: what follows the program name and " v".
  const std::size_t name_part = build_info.ProgramName.Length() + 2;
  // For example, a program name of 3 bytes gives 5, so "abc vX" yields "X"; a text no longer than
  // 5 bytes yields an empty version.
  const ByteString version = build_info.ProgramNameVersion.Length() > name_part
                                 ? build_info.ProgramNameVersion.Sub(name_part)
                                 : ByteString();
  TextWriter& out = platform.StandardOutput();
  out.Write("keyloom ").Line(version);
  out.Line(build_info.CopyrightLine);
  out.Line(KEYLOOM_LICENCE_NAME);
  // The three lines are printed whatever the read gave; the result only reports whether the
  // information is loaded.
  return build_info.Loaded;
}

}  // namespace keyloom
