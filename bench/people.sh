#!/usr/bin/env bash
# Passphrases and the rules for people against the plain complex password, in one hyperfine run:
# 100,000 reports of 16 characters from the system's generator (-R), one a line: a passphrase
# of six words (-w:6), a complex password under -y and -k, and the complex password alone; the
# ratios of the medians to the last. The goal is 1.5 x at most for the first two.
#
# Usage: bench/people.sh [keyloom]
#   default: build/release/keyloom, built beforehand with
#   cmake --preset release && cmake --build --preset release --target keyloom
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-build/release/keyloom}
for tool in hyperfine python3; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
[ -x "$program" ] || { echo "no program at $program (see the usage in $0)" >&2; exit 1; }
source "$here/ratios.sh"

export LC_ALL=C.UTF-8
count=100000
time_against_last "-c -p" \
  "$program 16 -R -q -w:6 -p -n:$count" \
  "$program 16 -R -q -c -p -y -k -n:$count" \
  "$program 16 -R -q -c -p -n:$count"
