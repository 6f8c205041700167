#!/usr/bin/env python3
"""The README's strength table and the man page's SECURITY section give the program's figures.

    check-strength-table.py <README.md> <keyloom.1> <keyloom binary>

Each row of the README table (text, JSON kind, options, pool, bits per character, bits for 16
and for 20 characters) is held to what `keyloom <length> -R -j -v <options>` reports for that
kind; every figure of bits per character in the table must also stand in the man page's
SECURITY section.
"""
import json
import re
import subprocess
import sys

readme, manpage, program = sys.argv[1:4]
failures = []


def bits_of(length, options):
    done = subprocess.run([program, str(length), "-R", "-j", "-v"] + options,
                          capture_output=True, check=True, timeout=60)
    return {t["kind"]: t["bits"] for t in json.loads(done.stdout)["texts"]}


rows = []
for line in open(readme, encoding="utf-8"):
    cells = [c.strip() for c in line.strip().strip("|").split("|")]
    if len(cells) == 7 and re.fullmatch(r"`[a-z_]+`", cells[1]):
        rows.append(cells)
if len(rows) < 7:
    failures.append(f"the README's strength table has {len(rows)} rows")

per_char_figures = set()
for text, kind, options, pool, per_char, bits16, bits20 in rows:
    kind = kind.strip("`")
    opts = re.findall(r"`([^`]+)`", options)
    got16, got20 = bits_of(16, opts)[kind], bits_of(20, opts)[kind]
    where = f"{text} ({kind} {' '.join(opts)})"
    if str(round(got16)) != bits16 or str(round(got20)) != bits20:
        failures.append(f"{where}: table {bits16}, {bits20}; program {got16}, {got20}")
    if per_char:
        per_char_figures.add(per_char)
        if f"{got20 / 20:.2f}" != per_char:
            failures.append(f"{where}: table {per_char} bits per character, program {got20 / 20:.2f}")

man = open(manpage, encoding="utf-8").read()
security = man[man.index(".SH SECURITY"):man.index(".SH", man.index(".SH SECURITY") + 1)]
for figure in sorted(per_char_figures):
    if figure not in security:
        failures.append(f"the man page's SECURITY section lacks {figure}")

for failure in failures:
    print("FAIL:", failure)
print(f"checked {len(rows)} rows, {len(failures)} failures")
sys.exit(1 if failures else 0)
