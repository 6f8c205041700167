#!/usr/bin/env bash
# Many passwords in one run (-n:N) against pwgen, in one hyperfine run: 100,000 passwords of
# 20 characters from the system's generator (-R) and from the default stream, one a line, next
# to `pwgen -s 20 100000`; the ratios of the medians to pwgen's. Then the peak memory (maximum
# resident set, /usr/bin/time -v) of -n:1 and -n:1000000, median of three each, and their ratio.
#
# Usage: bench/bulk.sh [keyloom]
#   default: build/release/keyloom, built beforehand with
#   cmake --preset release && cmake --build --preset release --target keyloom
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-build/release/keyloom}
for tool in hyperfine pwgen python3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
[ -x "$program" ] || { echo "no program at $program (see the usage in $0)" >&2; exit 1; }
source "$here/ratios.sh"

export LC_ALL=C.UTF-8
count=100000
time_against_last pwgen \
  "$program 20 -R -q -c -p -n:$count" \
  "$program 20 -q -c -p -n:$count" \
  "pwgen -s 20 $count"

# Peak memory: the largest resident set, in KiB, median of three runs.
peak() {
  for _ in 1 2 3; do
    /usr/bin/time -v "$program" 20 -q -c -p "$1" 2>&1 >/dev/null |
      awk -F': ' '/Maximum resident set size/ { print $2 }'
  done | sort -n | sed -n 2p
}
one=$(peak -n:1)
million=$(peak -n:1000000)
python3 -c "import sys; a, b = int(sys.argv[1]), int(sys.argv[2]); \
print(f'peak memory: -n:1 {a} KiB, -n:1000000 {b} KiB, ratio {b / a:.3f}')" "$one" "$million"
