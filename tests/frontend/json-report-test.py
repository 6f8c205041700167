#!/usr/bin/env python3
"""The JSON report read by Python's json module and held to the text report of the same run.

    json-report-test.py <in-process runner...> -- <program...>

The runner (keyloom_in_process, maybe behind an emulator) runs the front end on the fake
platform with a fixed process id, so the same arguments with and without -j draw the same
texts. Each object is checked field by field against the text report: kind and text against
the line of that label, the hash against the line and against Python's hashlib, the bits
against figures worked out here by hand. The real program's -j output must be ASCII JSON too.
"""
import hashlib
import json
import math
import os
import subprocess
import sys
import tempfile

split = sys.argv.index("--")
RUNNER = sys.argv[1:split]
PROGRAM = sys.argv[split + 1:]
PID = 4242
SEED_BITS = 22  # the fake platform reports 2^22 process ids

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run_in_process(arguments):
    with tempfile.NamedTemporaryFile("wb", delete=False) as f:
        f.write("\n".join(arguments).encode("utf-8"))
        name = f.name
    try:
        done = subprocess.run(RUNNER + [str(PID), name], capture_output=True, timeout=300)
    finally:
        os.unlink(name)
    return done.returncode, done.stdout, done.stderr


# Labels of the text report by JSON kind; in the normal layout the line labelled Complex
# shows the custom password.
VERBOSE_LABELS = {
    "complex": "Complex Pwd", "custom": "Custom Pwd", "simple": "Simple Pwd",
    "simple_lower": "Simple (L) Pwd", "simple_upper": "Simple (U) Pwd",
    "strong": "Strong Pwd", "guid": "32-bit GUID",
}
HASH_LABELS = {
    "complex": "Complex Pwd Hash", "custom": "Custom Pwd Hash", "simple": "Simple Pwd Hash",
    "simple_lower": "Simple (L) Hash", "simple_upper": "Simple (U) Hash",
    "strong": "Strong Pwd Hash", "guid": "32-bit GUID Hash",
}
HASHLIB = {
    "MD5": "md5", "SHA1": "sha1", "SHA256": "sha256", "SHA2_256": "sha256",
    "SHA384": "sha384", "SHA2_384": "sha384", "SHA512": "sha512", "SHA2_512": "sha512",
    "SHA3_256": "sha3_256", "SHA3_384": "sha3_384", "SHA3_512": "sha3_512",
}


def labelled_lines(report):
    """{label: value} of one report's lines: 'label.... value', the dots and blanks cut."""
    lines = {}
    for line in report:
        head, _, value = line[1:].partition(". ")
        lines[head.rstrip(" .")] = value.lstrip(". ")
    return lines


def reports_of(text, count):
    lines = text.split("\n")[:-1]
    # The banner: four lines, the last of them empty.
    lines = lines[4:]
    if count > 1 and "" in lines:
        reports, current = [], []
        for line in lines:
            if line == "":
                reports.append(current)
                current = []
            else:
                current.append(line)
        reports.append(current)
        return reports
    # One line for each report, nothing between them.
    return [[line] for line in lines] if count > 1 else [lines]


def entropy(weights):
    total = sum(weights)
    return -sum(w / total * math.log2(w / total) for w in weights)


def custom_weights(included):
    pool = list("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") + included
    pool += list("abcdefghijklmnopqrstuvwxyz0123456789") + included
    return [pool.count(c) for c in sorted(set(pool))]


def expected_bits(kind, length, capped, exclusion="<>\"^'%&`|", included=None):
    per_char = {
        "simple": math.log2(62),
        # A letter of a case variant stands for both cases of the drawn letter.
        "simple_lower": entropy([1] * 10 + [2] * 26),
        "simple_upper": entropy([1] * 10 + [2] * 26),
        "strong": math.log2(85),
        "complex": math.log2(94 - len(set(exclusion))),
        "custom": entropy(custom_weights(included)) if included is not None
        else math.log2(94 - len(set(exclusion))),
    }
    bits = 128.0 if kind == "guid" else length * per_char[kind]
    return min(bits, SEED_BITS) if capped else bits


def check_object(case, obj, report_lines, verbose, hashed, algorithm, length, source, bits_of):
    check(list(obj) == ["length", "algorithm", "source", "texts"], f"{case}: keys {list(obj)}")
    check(obj["length"] == length, f"{case}: length {obj['length']}")
    check(obj["algorithm"] == algorithm, f"{case}: algorithm {obj['algorithm']}")
    check(obj["source"] == source, f"{case}: source {obj['source']}")
    for t in obj["texts"]:
        kind = t["kind"]
        check(list(t) == (["kind", "text", "hash", "bits"] if hashed else ["kind", "text", "bits"]),
              f"{case}: keys of {kind}: {list(t)}")
        digest = hashlib.new(HASHLIB[algorithm], t["text"].encode("utf-8")).hexdigest()
        if hashed:
            check(t["hash"] == digest, f"{case}: {kind} hash is not {algorithm} of its text")
        check(abs(t["bits"] - round(bits_of(kind), 2)) < 0.006,
              f"{case}: {kind} bits {t['bits']}, worked out {bits_of(kind):.2f}")
        if report_lines is None:
            continue
        if verbose:
            check(report_lines.get(VERBOSE_LABELS[kind]) == t["text"],
                  f"{case}: {kind} text differs from the text report")
            if hashed:
                check(report_lines.get(HASH_LABELS[kind]) == f"[{digest}]",
                      f"{case}: {kind} hash differs from the text report")
        else:
            label = "Complex Pwd" if kind in ("complex", "custom") else VERBOSE_LABELS[kind]
            value = report_lines.get(label, "")
            shown = value.rsplit(" ", 1)[-1] if hashed else value
            check(shown == t["text"], f"{case}: {kind} text differs from the text report")
            if hashed:
                check(f"[{digest}] " in value, f"{case}: {kind} hash differs from the text report")


CASES = [
    # arguments, count, verbose, hashed, algorithm, length, kinds, exclusion, included
    (["128", "-v", "-u", "é😀ab", "-$:sha256"], 1, True, True, "SHA256", 128,
     ["complex", "custom", "simple", "simple_lower", "simple_upper", "strong", "guid"],
     "<>\"^'%&`|", ["é", "😀", "a", "b"]),
    (["16", "-s", "-p", "-n:2", "-$:MD5"], 2, False, False, "MD5", 16,
     ["simple", "simple_lower", "simple_upper"], "<>\"^'%&`|", None),
    (["24", "-e", "-f", "-$:sha3_512"], 1, False, True, "SHA3_512", 24,
     ["custom", "simple", "simple_lower", "simple_upper", "guid"], "<>\"^'%&`|!()", None),
    (["12", "-x", "abc<>", "-v", "-p", "-n:3"], 3, False, False, "SHA1", 12,
     ["custom", "simple", "simple_lower", "simple_upper"], "abc<>", None),
    (["20", "-g", "-n:2"], 2, False, False, "SHA1", 20, ["guid"], "", None),
]

for arguments, count, verbose, hashed, algorithm, length, kinds, exclusion, included in CASES:
    case = " ".join(arguments)
    code, text, err = run_in_process(arguments)
    check(code == 0, f"{case}: text run exit {code}")
    code, out, err = run_in_process(arguments + ["-j"])
    check(code == 0, f"{case}: JSON run exit {code}")
    check(err == b"", f"{case}: JSON run wrote to standard error: {err!r}")
    check(all(b < 0x80 for b in out), f"{case}: JSON output is not ASCII")
    lines = out.decode("ascii", "replace").split("\n")
    check(lines[-1] == "", f"{case}: JSON output does not end with a line end")
    objects = [json.loads(line) for line in lines[:-1]]
    check(len(objects) == count, f"{case}: {len(objects)} objects for {count} reports")
    reports = reports_of(text.decode("utf-8"), count)
    check(len(reports) == count, f"{case}: {len(reports)} text reports for {count}")
    for obj, report in zip(objects, reports):
        check([t["kind"] for t in obj["texts"]] == kinds,
              f"{case}: kinds {[t['kind'] for t in obj['texts']]}")
        check_object(case, obj, labelled_lines(report), verbose, hashed, algorithm, length,
                     "process-id", lambda kind: expected_bits(kind, length, True, exclusion))
    if included is not None:
        # Beyond ASCII as \u escapes, beyond the BMP as a surrogate pair.
        raw = lines[0]
        check("\\u00e9" in raw and "\\ud83d\\ude00" in raw, f"{case}: escapes missing: {raw}")
        custom = next(t for t in objects[0]["texts"] if t["kind"] == "custom")
        check("é" in custom["text"] and "😀" in custom["text"], f"{case}: {custom['text']}")

# From the system's generator: the figures are not capped, the source says so.
code, out, err = run_in_process(["20", "-R", "-v", "-u", "é😀ab", "-j"])
obj = json.loads(out)
check_object("-R", obj, None, True, True, "SHA1", 20, "system",
             lambda kind: expected_bits(kind, 20, False, included=["é", "😀", "a", "b"]))

# A length that is no number puts the notice on standard error under -j.
code, out, err = run_in_process(["-j", "-c"])
check(code == 0 and err.startswith(b" * Valid password length is from 8 to 4096"),
      f"-j -c: notice not on standard error: {err!r}")
check(len(out.splitlines()) == 1 and json.loads(out)["length"] == 16, f"-j -c: {out!r}")

# The real program: every line of -j output is ASCII JSON that parses, in its line ends.
done = subprocess.run(PROGRAM + ["20", "-R", "-j", "-v", "-n:5", "-$:sha512"],
                      capture_output=True, timeout=300)
check(done.returncode == 0, f"program exit {done.returncode}: {done.stderr!r}")
real = done.stdout.splitlines()
check(len(real) == 5, f"program printed {len(real)} lines for -n:5")
for line in real:
    check(all(b < 0x80 for b in line), "program output is not ASCII")
    obj = json.loads(line)
    check_object("program", obj, None, True, True, "SHA512", 20, "system",
                 lambda kind: expected_bits(kind, 20, False))

for failure in failures:
    print("FAIL:", failure)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
