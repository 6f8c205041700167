#!/usr/bin/env bash
# Makes the Windows downloads of one build: keyloom-<version>-<arch>.zip and
# keyloom-<version>-<arch>.msi in <output-dir>, both holding keyloom.exe, README.txt (written
# for Windows users, packaging/windows/README.txt) and LICENSE.txt. The text files are UTF-8
# with a byte-order mark and CR LF line ends, which Notepad shows right on every code page.
#
#   make-packages.sh <source-dir> <keyloom.exe> <version> <arch> <upgrade-code> <output-dir>
#
# <arch> is x86_64 or i686. The same sources give the same bytes: every file time is
# SOURCE_DATE_EPOCH (by default the time of the last commit, as packaging/SourceDateEpoch.cmake
# says), the archive lists its files in a fixed order without owner or extra time fields, and
# the installer's codes are derived from the version and the contents instead of drawn at
# random. Needs zip, wixl, msibuild
# (msitools) and faketime.
set -euo pipefail

if [ "$#" -ne 6 ]; then
  echo "usage: $0 <source-dir> <keyloom.exe> <version> <arch> <upgrade-code> <output-dir>" >&2
  exit 2
fi
source_dir=$1 exe=$2 version=$3 arch=$4 upgrade_code=$5 output_dir=$6

case $arch in
  x86_64) msi_arch=x64 program_files=ProgramFiles64Folder win64=yes template="x64;1033" bits=64 ;;
  i686) msi_arch=x86 program_files=ProgramFilesFolder win64=no template="Intel;1033" bits=32 ;;
  *) echo "$0: unknown architecture $arch" >&2; exit 2 ;;
esac
# The name Installed apps shows; the architecture in it tells the two products apart.
product_name="Keyloom ($bits-bit)"
for tool in zip wixl msibuild faketime sha256sum; do
  if ! command -v "$tool" >/dev/null; then
    echo "$0: $tool is missing (Debian packages zip, wixl, msitools, faketime)" >&2
    exit 127
  fi
done

epoch=$(cmake -P "$source_dir/packaging/SourceDateEpoch.cmake")
export TZ=UTC LC_ALL=C

name=keyloom-$version-$arch
stage=$output_dir/$name
zip_file=$output_dir/$name.zip
msi_file=$output_dir/$name.msi
rm -rf "$stage" "$zip_file" "$msi_file"
mkdir -p "$stage"

# Notepad takes a text without a byte-order mark for the ANSI code page, where the UTF-8 of
# a character such as (c) shows as two.
windows_text() { printf '\357\273\277' && sed -e 's/\r*$/\r/' "$@"; }
cp "$exe" "$stage/keyloom.exe"
windows_text -e "s/@VERSION@/$version/g" "$source_dir/packaging/windows/README.txt" \
  >"$stage/README.txt"
windows_text "$source_dir/LICENSE" >"$stage/LICENSE.txt"

files=(keyloom.exe README.txt LICENSE.txt)
chmod 644 "$stage"/*
chmod 755 "$stage/keyloom.exe"
touch -d "@$epoch" "$stage"/*

# -X leaves out the owner and the extra time fields, -D the folder entry.
(cd "$stage" && zip -q -X -D -9 "$(realpath "$zip_file")" "${files[@]}")

# A name-based GUID (RFC 4122 version 5 layout) from SHA-256 of the given text.
guid_from() {
  local h
  h=$(printf '%s' "$1" | sha256sum | cut -c1-32)
  local variant=$(((0x${h:16:1} & 3) | 8))
  printf '%s-%s-5%s-%x%s-%s' "${h:0:8}" "${h:8:4}" "${h:13:3}" "$variant" "${h:17:3}" \
    "${h:20:12}" | tr a-f A-F
}
# A new product for each version, so that an install of another version is a major upgrade;
# a new package code whenever any installed byte changes.
product_code=$(guid_from "keyloom product $upgrade_code $version")
contents=$(cd "$stage" && sha256sum "${files[@]}")
package_code=$(guid_from "keyloom package $product_code $contents")

# wixl writes the current time into the summary information; the clock is held at the epoch.
at_epoch=(faketime -f "$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')")
wxs=$(realpath "$source_dir/packaging/windows/keyloom.wxs")
msi_file=$(realpath "$msi_file")
(cd "$stage" && "${at_epoch[@]}" wixl -a "$msi_arch" -o "$msi_file" \
  -D ProductName="$product_name" -D Version="$version" -D ProductCode="$product_code" -D UpgradeCode="$upgrade_code" \
  -D ProgramFilesFolder="$program_files" -D Win64="$win64" "$wxs")
# The install folder at the end of the system PATH, taken out again on removal ("=" set,
# "-" remove with the component, "*" system variable; "[~];" appends to the value present).
"${at_epoch[@]}" msibuild "$msi_file" \
  -q 'CREATE TABLE `Environment` (`Environment` CHAR(72) NOT NULL, `Name` CHAR(255) NOT NULL LOCALIZABLE, `Value` CHAR(255) LOCALIZABLE, `Component_` CHAR(72) NOT NULL PRIMARY KEY `Environment`)' \
  -q "INSERT INTO \`Environment\` (\`Environment\`, \`Name\`, \`Value\`, \`Component_\`) VALUES ('PathEntry', '=-*PATH', '[~];[INSTALLDIR]', 'Program')" \
  -q "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('RemoveEnvironmentStrings', 3300)" \
  -q "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('WriteEnvironmentStrings', 5200)" \
  -s "$product_name" Keyloom "$template" "{$package_code}"
