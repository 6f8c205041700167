#!/usr/bin/env bash
# The README's install lines are the package groups of .ci/packages, which .ci/run installs, word
# for word: the line of the block that builds the program alone is the "build" group, the line
# of the block that runs every test is the "test" group. Each starts with apt-get update, since
# a fresh machine or a container image has no package lists yet.
# Usage: check-packages.sh <README.md> <.ci/packages>
set -u
readme=$1 packages=$2
failures=0

# The install line of the first ```sh block that has one and a line holding `marker`.
install_line() {
  awk -v marker="$1" '
    /^```/ { if (!inside) { inside = 1; line = ""; found = 0 } else { inside = 0; if (found && line != "") { print line; exit } }; next }
    inside && /apt-get install/ { line = $0 }
    inside && index($0, marker) { found = 1 }
  ' "$readme"
}

check() {
  local group=$1 marker=$2 listed expected got
  listed=$(sed -n "s/^$group: *//p" "$packages")
  if [[ -z $listed ]]; then
    echo "FAIL: .ci/packages has no group $group"
    failures=$((failures + 1))
    return
  fi
  expected="apt-get update && apt-get install -y --no-install-recommends $listed"
  got=$(install_line "$marker")
  if [[ $got != "$expected" ]]; then
    printf 'FAIL: the README block with "%s" installs\n  %s\nnot the %s group of .ci/packages\n  %s\n' \
      "$marker" "${got:-(no install line)}" "$group" "$expected"
    failures=$((failures + 1))
  fi
}

check build "--target keyloom"
check test "ctest --preset release"
[[ $failures -eq 0 ]] && echo "the README installs the build and test groups of .ci/packages"
[[ $failures -eq 0 ]]
