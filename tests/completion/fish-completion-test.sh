#!/usr/bin/env bash
# Lets fish load the keyloom completion the way it loads installed ones (from a folder on
# fish_complete_path, on first use) and checks what `complete -C` offers for a command line.
# In fish "$" and "?" must be escaped or quoted, so the lines type -\$: and -\? as a fish
# user would.
# Usage: fish-completion-test.sh <keyloom.fish>
set -u
completion=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
mkdir "$work/completions" "$work/run"
cp -- "$completion" "$work/completions/keyloom.fish"
cd "$work/run" || exit 1
touch -- -z -zz

failures=0
# check <line> <expected word>...: the words offered, without their descriptions, as a set.
check() {
  local line=$1 got want errors
  shift
  # fish loads the completions of a command it can find; a function stands in for it.
  got=$(fish --no-config -c 'function keyloom; end
                             set fish_complete_path $argv[1] $fish_complete_path
                             complete -C $argv[2]' "$work/completions" "$line" 2>"$work/errors" |
    cut -f1 | LC_ALL=C sort)
  errors=$(cat "$work/errors")
  want=$(printf '%s\n' "$@" | LC_ALL=C sort)
  if [[ $got == "$want" && -z $errors ]]; then
    echo "ok: '$line'"
  else
    printf "FAIL: '%s'\n  got:      %s\n  expected: %s\n" "$line" "${got//$'\n'/ }" "${want//$'\n'/ }"
    [[ -z $errors ]] || printf '  errors:   %s\n' "$errors"
    failures=$((failures + 1))
  fi
}

check 'keyloom -\$:SH' '-$:SHA1' '-$:SHA2' '-$:SHA2_256' '-$:SHA2_384' '-$:SHA2_512' \
  '-$:SHA256' '-$:SHA384' '-$:SHA512' '-$:SHA3' '-$:SHA3_256' '-$:SHA3_384' '-$:SHA3_512'
check "keyloom '-\$:sha3_" '-$:SHA3_256' '-$:SHA3_384' '-$:SHA3_512'
check 'keyloom /\$:M' '/$:MD5'
check 'keyloom -\$' '-$:'
check 'keyloom -\?' '-?' '-??'
check 'keyloom -i' -i -info
check 'keyloom -x '
check 'keyloom -' '-?' '-??' '-$:' -a -b -c -d -e -f -g -h -h2 -i -info -l -o -p -q -r -s -u -v -x \
  -j -n: --help --version
check 'keyloom -n' -n:
check 'keyloom --' --help --version

[[ $failures -eq 0 ]]
