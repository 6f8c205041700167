#!/usr/bin/env bash
# Checks the Linux download as a user meets it: unpacked into a new folder, the archive holds
# one folder with exactly the program, its man page, the three completions, LICENSE and
# README.md, every entry owned by root with one time; the program is a static executable
# that answers -info and makes a password when run from another folder, and its banner's
# non-ASCII character reaches a UTF-8 and an ISO-8859-1 locale each in its own encoding (the
# latter through the C library's conversion modules, which the static program loads from
# the system). A download for another processor (aarch64, armhf) runs under qemu-user, where
# the system has no conversion modules for that processor: its ISO-8859-1 check is left out,
# and the script says so. Last, the archive is made again from the program it holds and the sources, with
# its own time and another umask, and must be the same bytes.
#
#   check-tarball.sh <keyloom-<version>-<arch>-linux.tar.gz> [<source-dir>]
#
# <source-dir> (default: the checkout holding this script) provides make-tarball.sh and the
# files it packs beside the program.
set -euo pipefail

if [ "$#" -lt 1 ] || [ "$#" -gt 2 ]; then
  echo "usage: $0 <keyloom-<version>-<arch>-linux.tar.gz> [<source-dir>]" >&2
  exit 2
fi
tarball=$(realpath "$1")
source_dir=$(realpath "${2:-$(dirname "$0")/../..}")
name=$(basename "$tarball" .tar.gz)
if [[ ! $name =~ ^keyloom-([0-9.]+)-([a-z0-9_]+)-linux$ ]]; then
  echo "$0: $tarball is not named keyloom-<version>-<arch>-linux.tar.gz" >&2
  exit 2
fi
version=${BASH_REMATCH[1]}
arch=${BASH_REMATCH[2]}
fail() {
  echo "$0: $name: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expected="$name/
$name/LICENSE
$name/README.md
$name/_keyloom
$name/keyloom
$name/keyloom.1
$name/keyloom.bash
$name/keyloom.fish"
listed=$(tar --list --file="$tarball")
[ "$listed" = "$expected" ] || fail "the archive holds, in this order:
$listed"
owners=$(tar --list --verbose --numeric-owner --file="$tarball" | awk '{ print $2 }' | sort -u)
[ "$owners" = 0/0 ] || fail "entries not owned by 0/0: $owners"
times=$(tar --list --verbose --full-time --file="$tarball" | awk '{ print $4, $5 }' | sort -u)
[ "$(wc -l <<<"$times")" -eq 1 ] || fail "the entries carry more than one time: $times"

mkdir "$work/unpacked" "$work/elsewhere"
tar --extract --file="$tarball" --directory="$work/unpacked"
dir=$work/unpacked/$name
program=$dir/keyloom
[ -x "$program" ] || fail "keyloom is not executable"
if readelf --program-headers "$program" | grep -q INTERP; then
  fail "keyloom asks for a dynamic loader: it is not a static executable"
fi

# The emulator for a download of another processor.
run=()
native=yes
case $arch in
  "$(uname -m)") ;;
  aarch64) run=(qemu-aarch64) native=no ;;
  armhf) run=(qemu-arm) native=no ;;
  *) fail "no emulator known for $arch" ;;
esac
if [ "$native" = no ] && ! command -v "${run[0]}" >/dev/null; then
  fail "${run[0]} is missing (Debian package qemu-user)"
fi

cd "$work/elsewhere"
rc=0
info=$(LC_ALL=C.UTF-8 "${run[@]}" "$program" -info) || rc=$?
[ "$rc" -eq 99 ] || fail "keyloom -info exited with $rc: $info"
grep -q -F " v$version" <<<"$info" || fail "keyloom -info does not name version $version: $info"

password=$("${run[@]}" "$program" 20 -q -c -p) || fail "keyloom 20 -q -c -p failed"
[ "$(wc -l <<<"$password")" -eq 1 ] || fail "keyloom 20 -q -c -p printed: $password"

# The copyright sign: C2 A9 in UTF-8, the one byte A9 in ISO-8859-1.
copyright_bytes() {
  local rc=0 out
  out=$(LC_ALL=$1 "${run[@]}" "$program" -info | grep -a '^Copyright ' | od -An -tx1 | tr -d ' \n') || rc=$?
  printf '%s' "$out"
}
utf8=$(copyright_bytes C.UTF-8)
[[ $utf8 == 436f7079726967687420c2a9* ]] || fail "no UTF-8 copyright sign under C.UTF-8: $utf8"
converted="converted its output to ISO-8859-1"
if [ "$native" = yes ]; then
  latin1=$(copyright_bytes de_DE.ISO-8859-1)
  [[ $latin1 == 436f7079726967687420a920* ]] \
    || fail "the copyright sign was not converted under de_DE.ISO-8859-1: $latin1"
else
  converted="ran under ${run[0]} (no ISO-8859-1 check: no conversion modules for $arch here)"
fi

man -l "$dir/keyloom.1" 2>/dev/null | grep -q -i keyloom || fail "keyloom.1 does not render"
bash -c 'source "$1" && complete -p keyloom' _ "$dir/keyloom.bash" >/dev/null \
  || fail "keyloom.bash defines no completion for keyloom"
epoch=$(date -u -d "$times UTC" +%s)
(umask 077 && SOURCE_DATE_EPOCH=$epoch "$source_dir/packaging/linux/make-tarball.sh" \
  "$source_dir" "$program" "$version" "$arch" "$work/again")
cmp -s "$tarball" "$work/again/$name.tar.gz" \
  || fail "made again from the same files, the archive differs"
echo "$name: unpacked, static, ran from another folder, $converted," \
  "made again with the same bytes"
