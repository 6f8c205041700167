#!/usr/bin/env bash
# Every keyloom command shown in the README and in the man page's EXAMPLES works as typed: run
# through `sh -c`, through bash with history expansion on as in an interactive bash, and through
# zsh and fish, the program receives exactly the words the example writes (quotes removed,
# nothing expanded), and the real program given them exits with 0 (99 for help and build
# information) and writes nothing to standard error.
#
# A command may feed a pipeline (keyloom ... | jq ...): the words are those before the first
# " | ", and the whole pipeline, run with pipefail, must succeed.
#
# README commands: inline code spans that begin with "keyloom", lines of ```sh blocks that run
# keyloom, and "$ keyloom" prompts in other blocks; ```bat blocks are for cmd.exe and skipped.
# Usage: check-examples.sh <README.md> <keyloom.1> <keyloom binary>
set -u
readme=$1 manpage=$2 binary=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
mkdir "$work/echo" "$work/real" "$work/run"
# A file whose name a bare "-?" matches: bash and sh would put it in the pattern's place.
touch "$work/run/-a"
printf '#!/bin/sh\nfor a; do printf "[%%s]\\n" "$a"; done\n' >"$work/echo/keyloom"
chmod +x "$work/echo/keyloom"
ln -s "$binary" "$work/real/keyloom"

readme_commands() {
  awk '
    /^```/ { if (fence == "") { fence = substr($0, 4); if (fence == "") fence = "plain" } else fence = ""; next }
    fence == "sh" && /^([a-z]+\/)*keyloom( |$)/ { print; next }
    fence != "" && fence != "bat" && /^\$ keyloom( |$)/ { print substr($0, 3); next }
    fence == "" {
      line = $0
      while (match(line, /`keyloom( [^`]*)?`/)) {
        print substr(line, RSTART + 1, RLENGTH - 2)
        line = substr(line, RSTART + RLENGTH)
      }
    }
  ' "$1"
}

manpage_commands() {
  awk '/^\.SH / { examples = ($2 == "EXAMPLES") } examples && /^\.B keyloom( |$)/ { print substr($0, 4) }' "$1" |
    sed -e 's/\\-/-/g' -e "s/\\\\(aq/'/g" -e 's/\\(dq/"/g' -e 's/\\e/\\/g'
}

# The shells a user types the examples into; zsh and fish where they are installed.
shells=("sh -c" "bash -c")
if command -v zsh >/dev/null; then shells+=("zsh -f -c"); else echo "zsh is not installed: not checked"; fi
if command -v fish >/dev/null; then
  shells+=("fish --no-config -c")
else
  echo "fish is not installed: not checked"
fi

failures=0 count=0
check() {
  local source=$1 pipeline=$2 intended got status
  local command=${pipeline%% | *}
  count=$((count + 1))
  # The words as the example writes them: quotes removed, no expansion of any kind.
  if ! intended=$(printf '%s' "$command" | xargs printf '[%s]\n' 2>&1 | tail -n +2); then
    echo "FAIL ($source): cannot split: $command"
    failures=$((failures + 1))
    return
  fi
  local shell
  for shell in "${shells[@]}"; do
    local -a run=($shell)
    local script=$command
    # The path in front of keyloom (build/release/...) is where the build put it.
    script=$(printf '%s' "$script" | sed -E 's#^([a-z]+/)*keyloom#keyloom#')
    # bash as a user types into it: history expansion on.
    if [[ ${run[0]} == bash ]]; then script="set -o history -H"$'\n'"$script"; fi
    got=$(cd "$work/run" && PATH="$work/echo:$PATH" "${run[@]}" "$script" 2>&1)
    if [[ $got != "$intended" ]]; then
      printf 'FAIL (%s, %s): %s\n  written:  %s\n  received: %s\n' "$source" "${run[0]}" \
        "$command" "${intended//$'\n'/ }" "${got//$'\n'/ }"
      failures=$((failures + 1))
    fi
  done
  script=$(printf '%s' "$pipeline" | sed -E 's#^([a-z]+/)*keyloom#keyloom#')
  (cd "$work/run" && PATH="$work/real:$PATH" bash -o pipefail -c "$script" >/dev/null 2>"$work/stderr")
  status=$?
  # A request for help or build information ends with 99, as documented; all else with 0.
  local expected_status=0
  if grep -qixE '\[(-|/)(\?|\?\?|h|h2)\]|\[--?info\]' <<<"$intended"; then expected_status=99; fi
  if [[ $status -ne $expected_status || -s $work/stderr ]]; then
    printf 'FAIL (%s): %s exits with %d: %s\n' "$source" "$pipeline" "$status" "$(cat "$work/stderr")"
    failures=$((failures + 1))
  fi
}

while IFS= read -r command; do check README "$command"; done < <(readme_commands "$readme")
readme_count=$count
while IFS= read -r command; do check "man page" "$command"; done < <(manpage_commands "$manpage")
echo "checked $readme_count README and $((count - readme_count)) man page examples"
[[ $readme_count -gt 0 && $count -gt $readme_count && $failures -eq 0 ]]
