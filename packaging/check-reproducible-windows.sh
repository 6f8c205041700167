#!/usr/bin/env bash
# Builds each Windows download twice, in two build folders, and compares keyloom.exe, the zip
# and the MSI byte for byte. The first build is the preset's own folder (build/windows-x64,
# build/windows-x86, reused when CI has built it already); the second is a new folder
# configured with the same toolchain, without the tests. A difference fails the check, with
# diffoscope's account of it.
#
#   check-reproducible-windows.sh [x64|x86]...      (default: both)
set -euo pipefail
cd "$(dirname "$0")/.."

# The time the builds carry. In a git checkout without git it would be the time of the
# checkout, which no other clone repeats: a failure here, where the packages are checked.
if ! epoch_warning=$(cmake -P packaging/SourceDateEpoch.cmake 2>&1 >/dev/null) ||
  [ -n "$epoch_warning" ]; then
  echo "$epoch_warning" >&2
  exit 1
fi

archs=("$@")
[ "${#archs[@]}" -gt 0 ] || archs=(x64 x86)
# One time for both builds, by the rule every build of these sources follows.
SOURCE_DATE_EPOCH=$(cmake -P packaging/SourceDateEpoch.cmake)
export SOURCE_DATE_EPOCH

failed=0
for arch in "${archs[@]}"; do
  case $arch in
    x64) triple=x86_64-w64-mingw32 processor=x86_64 ;;
    x86) triple=i686-w64-mingw32 processor=i686 ;;
    *) echo "$0: unknown architecture $arch (x64 or x86)" >&2; exit 2 ;;
  esac
  first=build/windows-$arch
  second=build/windows-$arch-again
  cmake --preset "windows-$arch" >/dev/null
  cmake --build "$first" -j2 --target windows-packages
  rm -rf "$second"
  cmake -S . -B "$second" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$triple.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DKEYLOOM_BUILD_TESTS=OFF >/dev/null
  cmake --build "$second" -j2 --target windows-packages

  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$first/CMakeCache.txt")
  name=keyloom-$version-$processor
  for file in keyloom.exe "$name.zip" "$name.msi"; do
    if cmp -s "$first/$file" "$second/$file"; then
      echo "same: $(sha256sum "$first/$file" | cut -d' ' -f1)  $file ($arch)"
    else
      echo "DIFFERENT: $first/$file and $second/$file" >&2
      if command -v diffoscope >/dev/null; then
        diffoscope --text - "$first/$file" "$second/$file" >&2 || true
      else
        echo "(install diffoscope to see where)" >&2
      fi
      failed=1
    fi
  done
done
exit "$failed"
