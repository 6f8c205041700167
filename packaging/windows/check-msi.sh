#!/usr/bin/env bash
# Installs a Windows installer package under Wine, in a new 64-bit prefix, and checks it: the
# files in their folder under Program Files (Program Files (x86) for a 32-bit package), the
# product named with its architecture, that folder appended to the system PATH, keyloom found
# through the PATH answering -info and one password run, and after removal no folder, no
# product and the PATH as it was before the first install; then the same for a second install,
# and for a package of an older version replaced by this one.
#
# Where Wine differs from Windows Installer, the check says so and goes on. Wine 8's msi
# removes a PATH entry together with the ";" after it, so an entry appended at the end leaves
# the ";" before it behind, and the next install appends after that one, leaving an empty
# entry (";;") at which Wine's cmd stops searching the PATH. Windows Installer removes the
# value it appended (the Environment table's "[~];" form). The check reports such a PATH as
# Wine's own and sets it back to what Windows leaves before it goes on, so that every step
# checks the package and not the remains of Wine's previous one. Wine also takes a system
# variable's value out on removal without the "-" prefix that asks for it, so under Wine the
# check cannot show that the prefix is there; make-packages.sh writes it as documented.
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
  product_name="Keyloom (64-bit)"
  uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
else
  folder="Program Files (x86)"
  product_name="Keyloom (32-bit)"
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
# The value and the type of the system PATH.
path_value() {
  wine reg query "$environment_key" /v PATH | tr -d '\r' \
    | sed -n -E 's/^ +PATH +REG_(EXPAND_)?SZ +//p'
}
path_type() {
  wine reg query "$environment_key" /v PATH | tr -d '\r' | awk '$1 == "PATH" { print $2 }'
}
set_path() { wine reg add "$environment_key" /v PATH /t "$path_type" /d "$1" /f >/dev/null; }
# The DisplayName and DisplayVersion of each installed Keyloom, one product a line.
installed_products() {
  wine reg query "$uninstall_key" /s | tr -d '\r' \
    | awk '/^HKEY/ { keyloom = 0; name = ""; version = "" }
           /DisplayName +REG_SZ +Keyloom/ { keyloom = 1; sub(/^ *DisplayName +REG_SZ +/, ""); name = $0 }
           /DisplayVersion +REG_SZ/ { version = $NF }
           /^$/ && keyloom { print name "|" version; keyloom = 0 }
           END { if (keyloom) print name "|" version }'
}
# The PATH must be <expected>. Wine's way of removing an appended entry (see above) is
# reported and repaired; anything else fails.
check_path() {
  local expected=$1 when=$2 path
  path=$(path_value)
  [ "$path" = "$expected" ] && return 0
  if [ "$path" = "$expected;" ] || [ "$path" = "${expected/";$install_entry"/";;$install_entry"}" ]; then
    echo "$base: Wine's own, $when: the PATH ends in \"${path:${#before}}\" where Windows" \
      "Installer leaves \"${expected:${#before}}\"; set back"
    set_path "$expected"
    return 0
  fi
  fail "$when, the system PATH is \"$path\", not \"$expected\""
}
check_installed() {
  local version=$1 when=$2 file
  [ "$(installed_products)" = "$product_name|$version" ] \
    || fail "$when, the installed products are: $(installed_products | tr '\n' ' ')"
  for file in keyloom.exe README.txt LICENSE.txt; do
    [ -f "$install_dir/$file" ] || fail "$folder\\Keyloom\\$file is missing"
  done
  check_path "$before;$install_entry" "$when"
}
check_removed() {
  local when=$1
  [ ! -e "$install_dir" ] || fail "$folder\\Keyloom is still there $when"
  [ -z "$(installed_products)" ] || fail "Keyloom is still registered $when"
  check_path "$before" "$when"
}
# keyloom through the PATH, as a console finds it: -info and a password run.
check_runs_from_path() {
  local rc=0 info run line hash password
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
}

stage=$work/files
mkdir -p "$stage"
(cd "$stage" && msiextract "$msi" >/dev/null)
extracted=$(find "$stage" -name keyloom.exe -print -quit)
[ -n "$extracted" ] || fail "keyloom.exe is not in the package"
readme=$(find "$stage" -name README.txt -print -quit)
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] \
  || fail "README.txt does not begin with a UTF-8 byte-order mark"
[ "$(grep -c -v $'\r$' "$readme")" -eq 0 ] || fail "README.txt has lines without CR LF"

install_entry="C:\\$folder\\Keyloom\\"
path_type=$(path_type)
before=$(path_value)
[ -n "$before" ] || fail "no system PATH in the new prefix"
msi_windows=$(windows_path "$msi")

# Installed into a clean system, removed, installed a second time and removed again.
for round in first second; do
  wine msiexec /i "$msi_windows" /qn || fail "msiexec /i exited with $? ($round install)"
  check_installed "$version" "after the $round install"
  cmp -s "$extracted" "$install_dir/keyloom.exe" || fail "the installed keyloom.exe differs"
  check_runs_from_path
  wine msiexec /x "$msi_windows" /qn || fail "msiexec /x exited with $? ($round removal)"
  check_removed "after the $round removal"
done

# A package of an older version of the same files, installed first, is replaced by this one.
older_version=0.9.0.0
upgrade_code=$(msiinfo export "$msi" Property | tr -d '\r' | awk -F'\t' '$1 == "UpgradeCode" { print $2 }')
[ -n "$upgrade_code" ] || fail "the package has no UpgradeCode"
"$source_dir/packaging/windows/make-packages.sh" "$source_dir" "$extracted" "$older_version" \
  "$arch" "${upgrade_code//[\{\}]/}" "$work/older" >/dev/null
wine msiexec /i "$(windows_path "$work/older/keyloom-$older_version-$arch.msi")" /qn \
  || fail "the package of $older_version did not install: msiexec /i exited with $?"
check_installed "$older_version" "after the install of $older_version"
wine msiexec /i "$msi_windows" /qn || fail "msiexec /i over $older_version exited with $?"
check_installed "$version" "after the upgrade from $older_version"
check_runs_from_path
wine msiexec /x "$msi_windows" /qn || fail "msiexec /x after the upgrade exited with $?"
check_removed "after the removal of the upgrade"
echo "$base: \"$product_name\" installed, ran from the PATH, removed twice and replaced" \
  "$older_version; the PATH as Windows Installer leaves it each time, but for Wine's own above"
