#!/usr/bin/env zsh
# Drives zsh's own completion system in a pseudo-terminal: loads the keyloom completion function
# through compinit from a folder of its own, types a command line, asks for the list of matches
# and checks which words zsh offers.
# Usage: zsh-completion-test.zsh <completion file _keyloom>
emulate -L zsh
setopt no_unset extended_glob
zmodload zsh/zpty

local completion=${1:A}
local fpath_dir=$(mktemp -d) work_dir=$(mktemp -d)
trap 'rm -rf -- $fpath_dir $work_dir' EXIT
cp -- $completion $fpath_dir/_keyloom
# Files that -? and -?? would match as patterns.
: > $work_dir/-z; : > $work_dir/-zz
cd $work_dir

# Everything the shell in the terminal writes until it has been quiet for half a second.
drain() {
  local chunk quiet=0
  REPLY=""
  while (( quiet < 10 )); do
    if zpty -rt keyloom_test chunk; then REPLY+=$chunk; quiet=0; else sleep 0.05; (( quiet += 1 )); fi
  done
}

# Prints the words zsh lists for the command line $1, one a line, sorted.
offered() {
  local line=$1
  zpty keyloom_test 'zsh -f -i'
  zpty -w keyloom_test "PS1=''; unsetopt prompt_sp prompt_cr; fpath=($fpath_dir \$fpath); autoload -Uz compinit; compinit -u -D"
  zpty -w keyloom_test 'zle -C list-all list-choices _main_complete; bindkey "^X" list-all'
  zpty -w keyloom_test 'print -r -- SET""UP'
  # A shell that has not answered after half a minute never will (no pseudo-terminals, as in a
  # chroot without /dev/pts): fail with the reason instead of waiting for the test's timeout.
  local tries=0
  drain
  while [[ $REPLY != *SETUP* ]]; do
    if (( ++tries > 60 )); then
      print -u2 -r -- "zsh in a pseudo-terminal never answered (is /dev/pts mounted?)"
      zpty -d keyloom_test
      return 1
    fi
    drain
  done
  zpty -wn keyloom_test "$line"$'\C-x'
  drain
  zpty -d keyloom_test
  # zle echoes the typed line, moves to the next line for the list, then goes back up and
  # draws the line again after a carriage return.
  [[ $REPLY == *$'\n'* ]] || return 0
  local out=${${REPLY#*$'\n'}%$'\r'*}
  out=${out//$'\e'\[[0-9\;?]#[A-Za-z]/}
  out=${out//$'\r'/}
  out=${out//$'\b'/}
  local -a lines=(${(f)out}) words=()
  local l
  for l in $lines; do
    [[ $l == *' -- '* ]] && l=${l%% -- *}
    words+=(${=l})
  done
  print -rl -- ${(o)words}
}

local failures=0
check() {
  local line=$1; shift
  local got want=$(print -rl -- ${(o)@})
  got=$(offered $line) || exit 1
  if [[ $got != $want ]]; then
    print -r -- "FAIL: '$line' offered:"$'\n'"$got"$'\n'"expected:"$'\n'"$want"
    (( failures += 1 ))
  else
    print -r -- "ok: '$line'"
  fi
}

check 'keyloom -\$:SH' SHA1 SHA2 SHA2_256 SHA2_384 SHA2_512 SHA256 SHA384 SHA512 SHA3 SHA3_256 SHA3_384 SHA3_512
check 'keyloom -\$:sha3_' SHA3_256 SHA3_384 SHA3_512
check 'keyloom -?' '-?' '-??'
check 'keyloom -h' -h -h2
check 'keyloom -x '
check 'keyloom -\$' '-$:'
check 'keyloom -i' -i -info
check 'keyloom -in' -info
check 'keyloom -' '-$:' '-?' '-??' -a -b -c -d -e -f -g -h -h2 -i -info -l -o -p -q -r -s -u -v -x \
  -j -n: --help --version
check 'keyloom -n' -n:
check 'keyloom -n:'
check 'keyloom --' --help --version
(( failures == 0 ))
