#!/usr/bin/env bash
# Builds the program and its Debian package a second time, in a folder of their own, and checks
# that the executable and the package are byte for byte those of the first build (the release
# build, by default build/release, already built). The packages' time stamps are CPack's
# default SOURCE_DATE_EPOCH, or the one in the environment. On a difference, diffoscope says
# where.
# Usage: packaging/check-reproducible.sh [first build folder]
set -euo pipefail
cd "$(dirname "$0")/.."

# The time the builds carry. In a git checkout without git it would be the time of the
# checkout, which no other clone repeats: a failure here, where the packages are checked.
if ! epoch_warning=$(cmake -P packaging/SourceDateEpoch.cmake 2>&1 >/dev/null) ||
  [ -n "$epoch_warning" ]; then
  echo "$epoch_warning" >&2
  exit 1
fi
first=${1:-build/release}
second=build/reproducible

package() {
  rm -f "$1"/keyloom_*.deb
  (cd "$1" && cpack -G DEB >/dev/null 2>&1)
  ls "$1"/keyloom_*.deb
}

# The second build makes only what the package holds: no tests.
rm -rf "$second"
cmake --preset release -B "$second" -DKEYLOOM_BUILD_TESTS=OFF >/dev/null
cmake --build "$second" -j2 >/dev/null
first_deb=$(package "$first")
second_deb=$(package "$second")

status=0
compare() {
  local a=$1 b=$2
  sha256sum "$a" "$b"
  if ! cmp -s "$a" "$b"; then
    echo "not reproducible: $a and $b differ" >&2
    if command -v diffoscope >/dev/null; then
      diffoscope --text - "$a" "$b" >&2 || true
    else
      echo "(install diffoscope to see where)" >&2
    fi
    status=1
  fi
}
compare "$first/keyloom" "$second/keyloom"
compare "$first_deb" "$second_deb"
[ "$status" -eq 0 ] && echo "reproducible: the executable and the package are identical"
exit "$status"
