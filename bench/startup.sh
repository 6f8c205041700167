#!/usr/bin/env bash
# Start-up cost of the program, measured with hyperfine against a floor (a static C program
# that writes 1 KB, built here from bench/floor.c), a C++ floor linked as the default build is
# (bench/floor_cxx.cpp), /bin/true and pwgen. Both builds are timed:
# the default one (C library linked dynamically) and release-static. The whole set of
# commands is run REPEAT times (3 by default) with RUNS runs each; the table shows each
# command's median over the repetitions, the three medians, their spread, and the ratios to the
# floor and to /bin/true (each ratio the median of the per-repetition ratios). hyperfine runs
# one command's runs after the other's, so on a busy machine many short repetitions
# (REPEAT=15 RUNS=200) compare runs taken close together better than three long ones.
#
# A run with -R, which reads its words from the system's generator, is timed beside the same
# run without it.
#
# Usage: bench/startup.sh [default-keyloom [static-keyloom]]
#   defaults: build/release/keyloom and build/release-static/keyloom, built beforehand with
#   cmake --preset release && cmake --build --preset release --target keyloom
#   cmake --preset release-static && cmake --build --preset release-static --target keyloom
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dynamic=${1:-build/release/keyloom}
static=${2:-build/release-static/keyloom}
runs=${RUNS:-2000}
repeat=${REPEAT:-3}
for tool in hyperfine pwgen cc c++ python3; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
for program in "$dynamic" "$static"; do
  [ -x "$program" ] || { echo "no program at $program (see the usage in $0)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/floors.sh"
build_floors "$work"

# Every program sees the same locale, the one most runs have.
export LC_ALL=C.UTF-8
heavy='4096 -v -$:SHA3_512'
commands=(
  "$work/floor" "$work/floor_cxx"
  "$dynamic" "$dynamic $heavy" "$dynamic -q -s -p" "$dynamic 20" "$dynamic 20 -R"
  "$static" "$static $heavy" "$static -q -s -p"
  /bin/true "pwgen -s 16 1"
)
for ((i = 1; i <= repeat; i++)); do
  echo "repetition $i of $repeat ($(uptime | sed 's/.*load/load/'))" >&2
  hyperfine -N --warmup 50 --runs "$runs" --output=null --style=none \
    --export-json "$work/run$i.json" "${commands[@]}" >/dev/null 2>"$work/hyperfine.log" ||
    { cat "$work/hyperfine.log" >&2; exit 1; }
done

python3 - "$work" "$repeat" "$dynamic" "$static" "$runs" <<'PY'
import json, statistics, sys
work, repeat, dynamic, static = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
runs = [json.load(open(f"{work}/run{i}.json"))["results"] for i in range(1, repeat + 1)]

def label(command):
    command = command.replace(f"{work}/floor_cxx", "floor, C++ linked as default")
    command = command.replace(f"{work}/floor", "floor (static C, 1 KB)")
    command = command.replace(static, "static").replace(dynamic, "default")
    return command

medians = {}  # label -> per-repetition medians in ms
for run in runs:
    for r in run:
        medians.setdefault(label(r["command"]), []).append(r["median"] * 1000)
floor = medians["floor (static C, 1 KB)"]
true = medians["/bin/true"]

def ratio(name, base):
    return statistics.median(m / b for m, b in zip(medians[name], base))

# Each repetition's median is shown for up to five repetitions. The spread is the range of
# the repetitions' medians over their median; beyond five repetitions, the range of the middle
# half of them, which one disturbed repetition does not stretch.
shown = repeat if repeat <= 5 else 0

def spread(values):
    if len(values) <= 5:
        low, high = min(values), max(values)
    else:
        low, _, high = statistics.quantiles(values, n=4)
    return (high - low) / statistics.median(values) * 100
reps = " ".join(f"{'rep ' + str(i + 1):>6}" for i in range(shown))
print(f"{'command':34} {'median':>7} {reps} {'spread':>7} {'/floor':>7} {'/true':>6}")
for name, values in medians.items():
    mid = statistics.median(values)
    cells = " ".join(f"{v:6.3f}" for v in values[:shown])
    print(f"{name:34} {mid:7.3f} {cells} {spread(values):6.1f}% {ratio(name, floor):7.2f} "
          f"{ratio(name, true):6.2f}")
print(f"(milliseconds; {repeat} repetitions of {sys.argv[5]} runs; spread: "
      f"{'max - min' if repeat <= 5 else 'p75 - p25'} of the repetition medians over their median)")

pwgen = "pwgen -s 16 1"
goals = [  # what, ratio, limit, whether the limit itself still meets the goal
    ("static default run / floor", ratio("static", floor), 1.10, True),
    ("default default run / /bin/true", ratio("default", true), 1.05, True),
    ("static default run / pwgen", ratio("static", medians[pwgen]), 1.00, False),
    ("default default run / pwgen", ratio("default", medians[pwgen]), 1.00, False),
    ("static heaviest run / floor", ratio("static 4096 -v -$:SHA3_512", floor), 1.25, True),
    ("default 20 -R / default 20", ratio("default 20 -R", medians["default 20"]), 1.05, True),
]
print()
for what, value, limit, inclusive in goals:
    met = value <= limit if inclusive else value < limit
    print(f"{what:34} {value:5.2f}  goal {'<=' if inclusive else '<'} {limit:.2f}  "
          f"{'met' if met else 'missed'}")
PY
