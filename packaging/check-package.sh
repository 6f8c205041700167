#!/usr/bin/env bash
# Builds the Debian package from the release build, checks it with lintian (any error or warning
# fails), installs it into this machine, checks that the program, its man page and its
# completions are found, and removes it again.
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
