#!/usr/bin/env bash
# Makes every download of a release into dist/, from fresh builds in build/dist/: the Debian
# packages (keyloom_<version>_amd64.deb, _arm64.deb and _armhf.deb), the Linux downloads of the
# fully static builds (keyloom-<version>-x86_64-linux.tar.gz, -aarch64-linux.tar.gz and
# -armhf-linux.tar.gz), the Windows zip and installer of each architecture
# (keyloom-<version>-x86_64.zip and .msi, keyloom-<version>-i686.zip and .msi), and SHA256SUMS,
# which `sha256sum -c SHA256SUMS` checks.
#
#   packaging/release.sh
#
# Run it in a clean checkout: the downloads are made from the files as they are, and a change
# not committed would be in them without being in the commit they are named after. Every
# time stamp in them is SOURCE_DATE_EPOCH, by default the time of the last commit, so two runs
# give the same bytes. The tests are not built here; CI runs them (.ci/run). Needs what .ci/run
# installs for the builds and the packages: g++, the mingw-w64 compilers, the aarch64 and
# armhf cross compilers, zip, wixl, msitools and faketime.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -n "$(git status --porcelain --untracked-files=normal 2>/dev/null)" ]; then
  echo "$0: the checkout has changes that are not committed:" >&2
  git status --short >&2
  exit 1
fi
SOURCE_DATE_EPOCH=$(cmake -P packaging/SourceDateEpoch.cmake)
export SOURCE_DATE_EPOCH

builds=build/dist
rm -rf "$builds" dist
mkdir -p "$builds" dist

# One build of each configuration, without the tests.
build() {
  local preset=$1 target=$2
  cmake --preset "$preset" -B "$builds/$preset" -DKEYLOOM_BUILD_TESTS=OFF >/dev/null
  cmake --build "$builds/$preset" -j2 --target "$target" >/dev/null
}
build release all
build release-static linux-tarball
build windows-x64 windows-packages
build windows-x86 windows-packages
build linux-aarch64 all
build linux-aarch64-static linux-tarball
build linux-armhf all
build linux-armhf-static linux-tarball
for preset in release linux-aarch64 linux-armhf; do
  (cd "$builds/$preset" && cpack -G DEB >/dev/null)
done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$builds/release/CMakeCache.txt")
cp "$builds/release/keyloom_${version}_amd64.deb" \
  "$builds/linux-aarch64/keyloom_${version}_arm64.deb" \
  "$builds/linux-armhf/keyloom_${version}_armhf.deb" \
  "$builds/release-static/keyloom-$version-x86_64-linux.tar.gz" \
  "$builds/linux-aarch64-static/keyloom-$version-aarch64-linux.tar.gz" \
  "$builds/linux-armhf-static/keyloom-$version-armhf-linux.tar.gz" \
  "$builds/windows-x64/keyloom-$version-x86_64.zip" \
  "$builds/windows-x64/keyloom-$version-x86_64.msi" \
  "$builds/windows-x86/keyloom-$version-i686.zip" \
  "$builds/windows-x86/keyloom-$version-i686.msi" dist/
(cd dist && LC_ALL=C sha256sum -- * >SHA256SUMS)
cat dist/SHA256SUMS
