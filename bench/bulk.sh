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
program=${1:-build/release/keyloom}
runs=${RUNS:-20}
for tool in hyperfine pwgen python3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
[ -x "$program" ] || { echo "no program at $program (see the usage in $0)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
count=100000
commands=(
  "$program 20 -R -q -c -p -n:$count"
  "$program 20 -q -c -p -n:$count"
  "pwgen -s 20 $count"
)
echo "load before: $(uptime | sed 's/.*load/load/')" >&2
hyperfine -N --warmup 3 --runs "$runs" --output=null --export-json "$work/bulk.json" \
  "${commands[@]}" >&2
python3 - "$work/bulk.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
pwgen = results[-1]["median"]
for r in results:
    print(f"{r['command']:<60} median {r['median'] * 1000:8.1f} ms  "
          f"{r['median'] / pwgen:5.2f} x pwgen")
PY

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
