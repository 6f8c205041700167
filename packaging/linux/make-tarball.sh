#!/usr/bin/env bash
# Makes the Linux download of one fully static build: keyloom-<version>-<arch>-linux.tar.gz in
# <output-dir>, one folder of that name holding the program, its man page (keyloom.1), the
# completions for bash (keyloom.bash), zsh (_keyloom) and fish (keyloom.fish), LICENSE and
# README.md.
#
#   make-tarball.sh <source-dir> <keyloom> <version> <arch> <output-dir>
#
# The same sources give the same bytes: the archive lists its entries in name order, each
# owned by root (0:0) with fixed modes and SOURCE_DATE_EPOCH as its time (by default the time
# of the last commit), and gzip writes no name or time into its header.
set -euo pipefail

if [ "$#" -ne 5 ]; then
  echo "usage: $0 <source-dir> <keyloom> <version> <arch> <output-dir>" >&2
  exit 2
fi
source_dir=$1 program=$2 version=$3 arch=$4 output_dir=$5

epoch=$(cmake -P "$source_dir/packaging/SourceDateEpoch.cmake")
export LC_ALL=C TZ=UTC

name=keyloom-$version-$arch-linux
work=$output_dir/$name.stage
tarball=$output_dir/$name.tar.gz
rm -rf "$work" "$tarball"
stage=$work/$name
mkdir -p "$stage"

cp "$program" "$stage/keyloom"
cp "$source_dir/docs/keyloom.1" "$stage/keyloom.1"
cp "$source_dir/packaging/keyloom.bash-completion" "$stage/keyloom.bash"
cp "$source_dir/packaging/_keyloom" "$stage/_keyloom"
cp "$source_dir/packaging/keyloom.fish" "$stage/keyloom.fish"
cp "$source_dir/LICENSE" "$stage/LICENSE"
cp "$source_dir/README.md" "$stage/README.md"
chmod 755 "$stage" "$stage/keyloom"
chmod 644 "$stage"/keyloom.1 "$stage"/keyloom.bash "$stage"/_keyloom "$stage"/keyloom.fish \
  "$stage"/LICENSE "$stage"/README.md

# The POSIX ustar format has no access or change times; --mtime sets every entry's time.
tar --create --format=ustar --sort=name --owner=0 --group=0 --numeric-owner \
  --mtime="@$epoch" --directory="$work" "$name" | gzip -9 -n >"$tarball"
rm -rf "$work"
