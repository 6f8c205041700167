#!/usr/bin/env bash
# Start-up cost in measures that do not depend on the machine's load: page faults (perf stat),
# instructions (valgrind's callgrind), the share of them spent in the dynamic loader and the C
# library, the relocations the loader applies and the loader's own relocation time
# (LD_DEBUG=statistics, in cycles: the median of 31 runs). The same commands as
# bench/startup.sh, and a C++ floor linked as the default build is (bench/floor_cxx.cpp).
#
# Usage: bench/startup-counts.sh [default-keyloom [static-keyloom]]
#   needs perf, valgrind, pwgen, cc, c++ and python3; see bench/startup.sh for the builds.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dynamic=${1:-build/release/keyloom}
static=${2:-build/release-static/keyloom}
for tool in perf valgrind pwgen cc c++ readelf python3; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/floors.sh"
build_floors "$work"

export LC_ALL=C.UTF-8
commands=(
  "$work/floor" "$work/floor_cxx" /bin/true "pwgen -s 16 1"
  "$static" "$dynamic" "$dynamic 4096 -v -\$:SHA3_512"
)
for ((i = 0; i < ${#commands[@]}; i++)); do
  read -r -a argv <<<"${commands[$i]}"
  faults=$(perf stat -x, -e page-faults -r 50 "${argv[@]}" 2>&1 >/dev/null | cut -d, -f1)
  valgrind --tool=callgrind --callgrind-out-file="$work/cg$i" "${argv[@]}" >/dev/null 2>&1
  program=$(command -v "${argv[0]}")
  relocations=$(readelf -rW "$program" | grep -c '^[0-9a-f]' || true)
  cycles=$(for _ in $(seq 31); do
    LD_DEBUG=statistics "${argv[@]}" 2>&1 >/dev/null |
      sed -n 's/.*time needed for relocation: \([0-9]*\).*/\1/p'
  done | sort -n | sed -n 16p)
  echo "${commands[$i]}|$faults|$relocations|${cycles:--}|$work/cg$i"
done >"$work/rows"

python3 - "$work" "$dynamic" "$static" <<'PY'
import re, sys
work, dynamic, static = sys.argv[1:]

def self_cost_by_object(path):
    """Instructions by object file, read from callgrind's output (self cost only)."""
    names, costs, current, after_call = {}, {}, "?", False
    for line in open(path):
        m = re.match(r"(c?)ob=\((\d+)\)(?: (.*))?", line)
        if m:
            if m.group(3):
                names[m.group(2)] = m.group(3).strip()
            if not m.group(1):
                current = names[m.group(2)]
            continue
        if line.startswith("calls="):
            after_call = True
            continue
        fields = line.split()
        if len(fields) >= 2 and re.fullmatch(r"[+-]?\d+|\*", fields[0]):
            # The line after calls= is the call's inclusive cost, not this function's own.
            if not after_call:
                costs[current] = costs.get(current, 0) + int(fields[1])
            after_call = False
    return costs

def label(command):
    command = re.sub(r"\S*/floor_cxx", "floor, C++ linked as default", command)
    command = re.sub(r"\S*/floor\b", "floor (static C, 1 KB)", command)
    return command.replace(static, "static").replace(dynamic, "default")

print(f"{'command':34} {'faults':>6} {'instr.':>9} {'loader':>8} {'libc':>8} {'relocs':>6} "
      f"{'reloc cycles':>12}")
for row in open(f"{work}/rows"):
    command, faults, relocations, cycles, out = row.rstrip("\n").split("|")
    costs = self_cost_by_object(out)
    total = sum(costs.values())
    loader = sum(v for k, v in costs.items() if "ld-linux" in k)
    libc = sum(v for k, v in costs.items() if "libc.so" in k)
    print(f"{label(command):34} {faults:>6} {total:>9,} {loader:>8,} {libc:>8,} {relocations:>6} "
          f"{cycles:>12}")
print("(faults: perf stat, mean of 50 runs; instructions: callgrind, one run; loader and libc: "
      "their share; relocs: entries in the relocation tables; reloc cycles: LD_DEBUG=statistics, "
      "median of 31 runs)")
PY
