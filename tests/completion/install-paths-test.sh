#!/usr/bin/env bash
# `cmake --install` puts the zsh and fish completions where those shells look for them: for the
# prefix /usr/local, and for /usr, the prefix of the Debian package. Each is installed into a
# folder of its own (DESTDIR), and the folder it lands in, with that folder left off, must be on
# the shell's own search path: zsh's fpath, fish's fish_complete_path. fish searches a
# prefix other than its own only through XDG_DATA_DIRS, checked here at its XDG Base Directory
# default, /usr/local/share:/usr/share; its own, /usr, it searches without.
# Usage: install-paths-test.sh <build folder>
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
mkdir "$work/home"
failures=0

zsh_path() { zsh -f -c 'print -l $fpath'; }
# fish's search path with XDG_DATA_DIRS at $1, unset when $1 is empty.
fish_path() {
  local -a data_dirs=(-u XDG_DATA_DIRS)
  [[ -n $1 ]] && data_dirs=("XDG_DATA_DIRS=$1")
  env "${data_dirs[@]}" HOME="$work/home" XDG_CONFIG_HOME="$work/home" XDG_DATA_HOME="$work/home" \
    fish -c 'string join \n $fish_complete_path'
}

for prefix in /usr/local /usr; do
  root=$work/root$(echo "$prefix" | tr / _)
  if ! DESTDIR=$root cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    exit 1
  fi
  zsh_file=$(cd "$root" && find . -name _keyloom | sed 's/^\.//')
  fish_file=$(cd "$root" && find . -name keyloom.fish | sed 's/^\.//')
  # The package's folder is fish's own, searched whatever XDG_DATA_DIRS says.
  data_dirs=/usr/local/share:/usr/share
  [[ $prefix == /usr ]] && data_dirs=
  for shell in zsh fish; do
    if ! command -v "$shell" >/dev/null; then
      echo "$shell is not installed"
      continue
    fi
    if [[ $shell == zsh ]]; then
      file=$zsh_file searched=$(zsh_path)
    else
      file=$fish_file searched=$(fish_path "$data_dirs")
    fi
    if [[ -n $file ]] && grep -qxF "$(dirname "$file")" <<<"$searched"; then
      echo "ok: $shell finds $file (prefix $prefix)"
    else
      printf 'FAIL: %s does not search the folder of "%s" (prefix %s); it searches\n%s\n' \
        "$shell" "$file" "$prefix" "$searched"
      failures=$((failures + 1))
    fi
  done
done
[[ $failures -eq 0 ]]
