# Sourced by the benchmarks that set commands side by side: `time_against_last NAME COMMAND...`
# runs every command in one hyperfine run ($RUNS runs each, 20 by default, after 3 warm-ups,
# output to nowhere) and prints each one's median and its ratio to the last command's, which
# NAME names.
time_against_last() {
  local name=$1
  shift
  local json
  json=$(mktemp)
  echo "load before: $(uptime | sed 's/.*load/load/')" >&2
  hyperfine -N --warmup 3 --runs "${RUNS:-20}" --output=null --export-json "$json" "$@" >&2
  python3 - "$json" "$name" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
last = results[-1]["median"]
for r in results:
    print(f"{r['command']:<60} median {r['median'] * 1000:8.1f} ms  "
          f"{r['median'] / last:5.2f} x {sys.argv[2]}")
PY
  rm -f "$json"
}
