#!/usr/bin/env bash
# Installs a Windows installer package under Wine, in a new 64-bit prefix, and checks it: the
# files in their folder under Program Files (Program Files (x86) for a 32-bit package), that
# folder on the system PATH, keyloom found through the PATH answering -info and one password
# run, nothing left after removal, and a package of an older version replaced by this one.
#
#   check-msi.sh <keyloom-<version>-<arch>.msi> [<source-dir>]
#
# <source-dir> (default: the checkout holding this script) provides make-packages.sh, which
# builds the older package from the files of this one.
set -euo pipefail

if [ "$#" -lt 1 ] || [ "$#" -gt 2 ]; then
  echo "usage: $0 <keyloom-<version>-<arch>.msi> [<source-dir>]" >&2
  exit 2
fi
msi=$(realpath "$1")
source_dir=$(realpath "${2:-$(dirname "$0")/../..}")
base=$(basename "$msi" .msi)
if [[ ! $base =~ ^keyloom-([0-9.]+)-(x86_64|i686)$ ]]; then
  echo "$0: $msi is not named keyloom-<version>-<arch>.msi" >&2
  exit 2
fi
version=${BASH_REMATCH[1]}
arch=${BASH_REMATCH[2]}
if [ "$arch" = x86_64 ]; then
  folder="Program Files"
  uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
else
  folder="Program Files (x86)"
  uninstall_key='HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall'
fi

work=$(mktemp -d)
prefix=$work/wine
cleanup() {
  WINEPREFIX=$prefix /usr/lib/wine/wineserver64 -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
wine() { "$source_dir/cmake/run-under-wine.sh" "$prefix" "$@"; }
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
fail() {
  echo "$0: $base: $*" >&2
  exit 1
}
install_dir=$prefix/drive_c/$folder/Keyloom
environment_key='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
system_path() { wine reg query "$environment_key" /v PATH | tr -d '\r'; }
# The DisplayVersion of each installed Keyloom, one a line.
installed_versions() {
  wine reg query "$uninstall_key" /s | tr -d '\r' \
    | awk '/^HKEY/ { keyloom = 0; version = "" } /DisplayName +REG_SZ +Keyloom$/ { keyloom = 1 }
           /DisplayVersion +REG_SZ/ { version = $NF }
           /^$/ && keyloom { print version; keyloom = 0 } END { if (keyloom) print version }'
}
check_path_names_folder_once() {
  local path
  path=$(system_path)
  [ "$(grep -o -i -F "C:\\$folder\\Keyloom" <<<"$path" | wc -l)" -eq 1 ] \
    || fail "the system PATH holds the folder other than once: $path"
}
check_removed() {
  [ ! -e "$install_dir" ] || fail "$folder\\Keyloom is still there after removal"
  [ -z "$(installed_versions)" ] || fail "Keyloom is still registered after removal"
  if grep -q -i -F "\\Keyloom" <<<"$(system_path)"; then
    fail "the system PATH still names the folder after removal"
  fi
}

stage=$work/files
mkdir -p "$stage"
(cd "$stage" && msiextract "$msi" >/dev/null)
extracted=$(find "$stage" -name keyloom.exe -print -quit)
[ -n "$extracted" ] || fail "keyloom.exe is not in the package"

# Installed into a clean system. The program runs from the PATH before any removal: Wine
# leaves the separator of a removed PATH entry behind, and its cmd stops searching at the
# empty entry that makes.
wine msiexec /i "$(windows_path "$msi")" /qn || fail "msiexec /i failed"
for file in keyloom.exe README.txt LICENSE.txt MANUAL.txt; do
  [ -f "$install_dir/$file" ] || fail "$folder\\Keyloom\\$file is missing"
done
cmp -s "$extracted" "$install_dir/keyloom.exe" || fail "the installed keyloom.exe differs"
check_path_names_folder_once

rc=0
info=$(wine cmd /c keyloom -info) || rc=$?
[ "$rc" -eq 99 ] || fail "keyloom -info exited with $rc: $info"
grep -q -F "keyloom.exe v$version " <<<"$info" || fail "keyloom -info printed: $info"

run=$(wine cmd /c keyloom 20 | tr -d '\r') || fail "keyloom 20 failed: $run"
grep -q -E '^ ?Pwd Length\.+ +20$' <<<"$run" || fail "keyloom 20 printed: $run"
# The simple password's line: its SHA-1 in brackets, then the password itself.
line=$(grep -E '^ ?Simple Pwd \.+ \[' <<<"$run") || fail "no simple password in: $run"
hash=$(sed -E 's/.*\[([0-9a-f]+)\] (.*)$/\1/' <<<"$line")
password=$(sed -E 's/.*\[([0-9a-f]+)\] (.*)$/\2/' <<<"$line")
[ "${#password}" -eq 20 ] || fail "the simple password is not 20 characters long: $line"
[ "$(printf '%s' "$password" | sha1sum | cut -d' ' -f1)" = "$hash" ] \
  || fail "the simple password's hash is not its SHA-1: $line"

wine msiexec /x "$(windows_path "$msi")" /qn || fail "msiexec /x failed"
check_removed

# A package of an older version of the same files, installed first, is replaced by this one.
older_version=0.9.0.0
upgrade_code=$(msiinfo export "$msi" Property | tr -d '\r' | awk -F'\t' '$1 == "UpgradeCode" { print $2 }')
[ -n "$upgrade_code" ] || fail "the package has no UpgradeCode"
"$source_dir/packaging/windows/make-packages.sh" "$source_dir" "$extracted" "$older_version" \
  "$arch" "${upgrade_code//[\{\}]/}" "$work/older" >/dev/null
wine msiexec /i "$(windows_path "$work/older/keyloom-$older_version-$arch.msi")" /qn \
  || fail "the package of $older_version did not install"
[ "$(installed_versions)" = "$older_version" ] || fail "$older_version is not registered"
wine msiexec /i "$(windows_path "$msi")" /qn || fail "msiexec /i over $older_version failed"
[ "$(installed_versions)" = "$version" ] \
  || fail "$older_version was not replaced: $(installed_versions | tr '\n' ' ')"
check_path_names_folder_once
wine msiexec /x "$(windows_path "$msi")" /qn || fail "msiexec /x after the upgrade failed"
check_removed
echo "$base: installed, ran from the PATH, removed, and replaced $older_version"
