#!/usr/bin/env bash
# Calls the keyloom completion function the way bash does on <Tab>: the line, the cursor, the
# line split into words at the characters of COMP_WORDBREAKS, and the function's three
# arguments; then checks COMPREPLY. Runs in a folder holding files that -? and -?? match as
# patterns.
# Usage: bash-completion-test.sh <keyloom.bash-completion>
set -u
completion=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
cd "$work" || exit 1
touch -- -z -zz
# shellcheck source=/dev/null
. "$completion"

# Splits $1 into COMP_WORDS as bash does: at blanks, and around each break character other
# than a blank (a run of them forms one word).
split_words() {
  local line=$1 word="" i c breaks=${COMP_WORDBREAKS//[[:space:]]/}
  COMP_WORDS=()
  for ((i = 0; i < ${#line}; i++)); do
    c=${line:i:1}
    if [[ $c == [[:blank:]] ]]; then
      [[ -n $word ]] && COMP_WORDS+=("$word")
      word=""
    elif [[ $breaks == *"$c"* ]]; then
      if [[ -n $word && $breaks != *"${word: -1}"* ]]; then COMP_WORDS+=("$word") word=""; fi
      word+=$c
    else
      if [[ -n $word && $breaks == *"${word: -1}"* ]]; then COMP_WORDS+=("$word") word=""; fi
      word+=$c
    fi
  done
  # The cursor stands after a blank: the word being completed is empty.
  if [[ -n $word ]]; then COMP_WORDS+=("$word"); else COMP_WORDS+=(""); fi
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
}

failures=0
# check <line> <expected reply>...: the reply as a set, in any order.
check() {
  local line=$1
  shift
  COMP_LINE=$line
  COMP_POINT=${#line}
  split_words "$line"
  COMPREPLY=()
  _keyloom keyloom "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local got want
  got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort)
  want=$(printf '%s\n' "$@" | LC_ALL=C sort)
  if [[ $got == "$want" ]]; then
    echo "ok: '$line'"
  else
    printf "FAIL: '%s'\n  got:      %s\n  expected: %s\n" "$line" "${got//$'\n'/ }" "${want//$'\n'/ }"
    failures=$((failures + 1))
  fi
}

# After "-$:" bash replaces only what follows the colon, so the reply holds the names alone.
check 'keyloom -$:SH' SHA1 SHA2 SHA2_256 SHA2_384 SHA2_512 SHA256 SHA384 SHA512 \
  SHA3 SHA3_256 SHA3_384 SHA3_512
check 'keyloom -$:' MD5 SHA1 SHA2 SHA2_256 SHA2_384 SHA2_512 SHA256 SHA384 SHA512 \
  SHA3 SHA3_256 SHA3_384 SHA3_512
check 'keyloom 20 -$:sha3_' SHA3_256 SHA3_384 SHA3_512
check 'keyloom /$:M' MD5
check 'keyloom -$:SHA3_512' SHA3_512
check 'keyloom -$:SHA-'
check 'keyloom -$' '-$:'
check 'keyloom -?' '-?' '-??'
check 'keyloom -??' '-??'
check 'keyloom -i' -i -info
check 'keyloom -h' -h -h2
check 'keyloom -x ' 
check 'keyloom -u a' 
check 'keyloom -q -' -h '-?' -h2 '-??' -info -d -q -r -s -a -c -g -o -f -v -p -l -i -e -b -x -u '-$:' \
  -n: -j --help --version
check 'keyloom -n' -n:
check 'keyloom 20 -n:'
check 'keyloom 20 -n:5'
check 'keyloom --' --help --version
check 'keyloom --v' --version

# Without ":" among the break characters the whole word is replaced.
COMP_WORDBREAKS=${COMP_WORDBREAKS//:/}
check 'keyloom -$:SHA2_' '-$:SHA2_256' '-$:SHA2_384' '-$:SHA2_512'

[[ $failures -eq 0 ]]
