#!/usr/bin/env bash
# The build constants carry the time of the sources: SOURCE_DATE_EPOCH when set, else the last
# commit's time, else the modification time of CMakeLists.txt, each written in UTC; a checkout
# that git cannot read is said on standard error. GNU date is the reference for each time.
# Usage: build-time-test.sh <source folder>
set -u
source_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
failures=0

# A source folder with what the script needs, every file dated `mtime`.
make_sources() {
  local dir=$1 mtime=$2
  mkdir -p "$dir/packaging" "$dir/buildinfo"
  cp "$source_dir/packaging/SourceDateEpoch.cmake" "$dir/packaging/"
  cp "$source_dir/buildinfo/BuildConstants.cpp.in" "$source_dir/buildinfo/WriteBuildConstants.cmake" "$dir/buildinfo/"
  echo "project(x)" >"$dir/CMakeLists.txt"
  find "$dir" -type f -exec touch -d "@$mtime" {} +
}

# Runs the generator on `dir` (more environment in the arguments) into $work/out.cpp.
generate() {
  local dir=$1
  shift
  env "$@" cmake -D SOURCE_DIR="$dir" -D TEMPLATE="$dir/buildinfo/BuildConstants.cpp.in" \
    -D OUTPUT="$work/out.cpp" -D "PROCESSOR_TAG= x64" -P "$dir/buildinfo/WriteBuildConstants.cmake" \
    2>"$work/stderr"
}

# expect <case> <epoch>: the written constants are that time's, as GNU date writes it in UTC.
expect() {
  local name=$1 epoch=$2 date date_time
  date=$(date -u -d "@$epoch" +%Y/%m/%d)
  date_time=$(date -u -d "@$epoch" '+%Y/%m/%d %H:%M:%S')
  if grep -qxF "const char kBuildDate[] = \"$date\";" "$work/out.cpp" &&
    grep -qxF "const char kBuildDateTime[] = \"$date_time\";" "$work/out.cpp" &&
    grep -qxF 'const char kProcessorTag[] = " x64";' "$work/out.cpp"; then
    echo "ok: $name: $date_time"
  else
    echo "FAIL: $name: expected $date_time, got"
    grep '^const char' "$work/out.cpp"
    failures=$((failures + 1))
  fi
}

# A time whose hour, minute and second differ (1693157100 is 2023-08-27 17:25:00 UTC).
make_sources "$work/plain" 1700000000
generate "$work/plain" SOURCE_DATE_EPOCH=1693157100 TZ=Asia/Tokyo
expect "SOURCE_DATE_EPOCH, in UTC whatever the time zone" 1693157100

# Written again with the same text, the file is left alone, so nothing is compiled again.
touch -d @1 "$work/out.cpp"
generate "$work/plain" SOURCE_DATE_EPOCH=1693157100
if [[ $(stat -c %Y "$work/out.cpp") == 1 ]]; then echo "ok: an unchanged text is not rewritten"; else
  echo "FAIL: an unchanged text was rewritten"
  failures=$((failures + 1))
fi

generate "$work/plain" -u SOURCE_DATE_EPOCH
expect "outside a checkout, the modification time of CMakeLists.txt" 1700000000

if command -v git >/dev/null; then
  make_sources "$work/checkout" 1700000000
  git -C "$work/checkout" init -q
  git -C "$work/checkout" add .
  GIT_COMMITTER_DATE="@1600000000 +0200" GIT_AUTHOR_DATE="@1500000000 +0200" \
    git -C "$work/checkout" -c user.name=t -c user.email=t@t commit -qm sources
  generate "$work/checkout" -u SOURCE_DATE_EPOCH
  expect "in a checkout, the time of the last commit" 1600000000

  # Without git on the path the checkout's files give the time, and standard error says so.
  mkdir "$work/bin"
  ln -s "$(command -v cmake)" "$work/bin/cmake"
  generate "$work/checkout" -u SOURCE_DATE_EPOCH PATH="$work/bin"
  expect "a checkout without git" 1700000000
  if grep -q "git checkout, but git cannot tell" "$work/stderr"; then
    echo "ok: a checkout without git is reported"
  else
    echo "FAIL: a checkout without git is not reported"
    failures=$((failures + 1))
  fi
else
  echo "git is not installed: the checkout cases are not checked"
fi
[[ $failures -eq 0 ]]
