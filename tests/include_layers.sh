#!/usr/bin/env bash
# Checks the layers of the tree: every #include "folder/..." in a folder names that folder or one
# the folder may include (see ARCHITECTURE.md). Prints each file and line that breaks the order
# and fails; prints nothing and succeeds when the order holds.
#
# Usage: include_layers.sh SOURCE_DIR
set -u
cd "${1:?usage: include_layers.sh SOURCE_DIR}" || exit 2

# The folders below each folder, in the order they are built on.
declare -A below=(
  [platform]=""
  [platform/testing]="platform"
  [data]="platform"
  [tui]="platform data"
  [isam]="platform data tui"
  [upgrade23]="platform data tui"
  [upgrade34]="platform data tui isam"
  [tools/tbgen]="platform data tui isam"
  [tools/tbdump]="platform data tui isam tools/tbgen"
  [tools/tbexport]="platform data tui isam tools/tbgen tools/tbdump"
  [tools/tbupgrade]="platform data tui isam tools/tbgen tools/tbdump"
  [tests]="platform data tui isam upgrade23 upgrade34 tools/tbgen tools/tbdump tools/tbexport tools/tbupgrade"
  [bench]="platform data tui isam upgrade23 upgrade34 tools/tbgen tools/tbdump tools/tbexport tools/tbupgrade tests"
  [fuzz]="platform data tui isam upgrade23 upgrade34 tools/tbgen tools/tbdump"
)

# Whether a file is part of the tests: the end-to-end tests, benchmarks and fuzz harnesses, a unit
# test, a test fixture, or the test-support library itself.
is_test() {
  case "$1" in
    tests/* | bench/* | fuzz/* | platform/testing/* | *_test.cpp | *test_support.h) return 0 ;;
    *) return 1 ;;
  esac
}

failures=0
checked=0
while IFS= read -r file; do
  folder=${file%/*}
  if [[ ! -v below[$folder] ]]; then
    echo "$file: the folder $folder has no place in the layers of tests/include_layers.sh"
    failures=$((failures + 1))
    continue
  fi
  checked=$((checked + 1))
  while IFS=: read -r line included; do
    target=${included%/*}
    if [[ "$target" == platform/testing ]]; then
      # The test-support library is for tests only: no shipped library or program includes it.
      is_test "$file" && continue
      echo "$file:$line: includes \"$included\", which only tests may include"
      failures=$((failures + 1))
      continue
    fi
    [[ "$target" == "$folder" ]] && continue
    [[ " ${below[$folder]} " == *" $target "* ]] && continue
    echo "$file:$line: includes \"$included\", but $folder may include only" \
      "${below[$folder]:-its own folder}"
    failures=$((failures + 1))
  done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
    sed -E 's/^([0-9]+):[^"]*"([^"]*)".*/\1:\2/')
done < <(find platform data tui isam upgrade23 upgrade34 tools tests bench fuzz \
  -name '*.cpp' -o -name '*.h' | sort)

if ((checked == 0)); then
  echo "no source files found below $PWD"
  exit 1
fi
if ((failures > 0)); then
  echo "$failures include(s) break the order of the layers"
  exit 1
fi
