#!/usr/bin/env bash
# Builds the Debian package from the release build, checks it with lintian (any error or warning
# fails), installs it into this machine, checks that the program, its man page and its
# completions are found, and removes it again. A package of another architecture (a cross
# build: build/linux-aarch64, build/linux-armhf) is unpacked and run under qemu-user instead.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}

rm -f "$build"/keyloom_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/keyloom_*.deb)
echo "package: $deb"
dpkg-deb --contents "$deb"

# lintian refuses nothing as root but says so; that notice is not a finding.
lintian_report=$(lintian -EvIL +pedantic "$deb" 2>&1 | grep -v '^running with root privileges' || true)
[ -z "$lintian_report" ] || echo "$lintian_report"
if echo "$lintian_report" | grep -q '^[EW]: '; then
  echo "lintian reports errors or warnings" >&2
  exit 1
fi

# A package for another architecture cannot be installed here: it is unpacked instead, and its
# program run under qemu-user from another folder, with the C library of the cross compiler
# (Debian's qemu-user and the cross compiler of that architecture).
arch=$(dpkg-deb --field "$deb" Architecture)
if [ "$arch" != "$(dpkg --print-architecture)" ]; then
  case $arch in
    arm64) qemu=qemu-aarch64 triplet=aarch64-linux-gnu ;;
    armhf) qemu=qemu-arm triplet=arm-linux-gnueabihf ;;
    s390x) qemu=qemu-s390x triplet=s390x-linux-gnu ;;
    *) echo "no emulator known for the architecture $arch" >&2; exit 1 ;;
  esac
  root=$(mktemp -d)
  trap 'rm -rf "$root"' EXIT
  dpkg-deb --extract "$deb" "$root"
  status=0
  (cd / && "$qemu" -L "/usr/$triplet" "$root/usr/bin/keyloom" -info) || status=$?
  [ "$status" -eq 99 ] || { echo "keyloom -info exited with $status under $qemu" >&2; exit 1; }
  for file in usr/share/man/man1/keyloom.1.gz usr/share/bash-completion/completions/keyloom \
    usr/share/zsh/vendor-completions/_keyloom usr/share/fish/vendor_completions.d/keyloom.fish \
    usr/share/doc/keyloom/copyright; do
    [ -f "$root/$file" ] || { echo "the package lacks /$file" >&2; exit 1; }
  done
  echo "package check passed ($arch, unpacked and run under $qemu)"
  exit 0
fi

if dpkg-query -W keyloom >/dev/null 2>&1; then dpkg -r keyloom >/dev/null; fi
dpkg -i "$deb"
trap 'dpkg -r keyloom >/dev/null' EXIT

installed=$(command -v keyloom)
[ "$installed" = /usr/bin/keyloom ] || { echo "keyloom found at '$installed'" >&2; exit 1; }
status=0
(cd / && keyloom -info) || status=$?
[ "$status" -eq 99 ] || { echo "keyloom -info exited with $status" >&2; exit 1; }
man -w keyloom
[ -f /usr/share/bash-completion/completions/keyloom ]
[ -f /usr/share/zsh/vendor-completions/_keyloom ]
[ -f /usr/share/fish/vendor_completions.d/keyloom.fish ]
[ -f /usr/share/doc/keyloom/copyright ]
echo "package check passed"
