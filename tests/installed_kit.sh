#!/usr/bin/env bash
# Installs the built kit into a fresh prefix with `cmake --install` (which builds nothing) and
# checks what a user gets: exactly each program and its compressed manual page, each program
# printing its usage for --help, and `man -l` rendering each page. Without `man` on the machine
# the pages are not rendered and the test reports itself skipped (exit code 77) after the rest
# has passed.
#
# Usage: installed_kit.sh CMAKE BUILD_DIR BIN_DIR MAN_DIR PROGRAM...
# (BIN_DIR and MAN_DIR relative to the prefix, as the install rules give them.)
set -u
cmake=${1:?usage: installed_kit.sh CMAKE BUILD_DIR BIN_DIR MAN_DIR PROGRAM...}
build=$2 bindir=$3 mandir=$4
shift 4
prefix=$(mktemp -d) || exit 1
trap 'rm -rf "$prefix"' EXIT
failed=0
fail() { echo "FAILED: $*"; failed=1; }

if ! "$cmake" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1; then
  cat "$prefix.log"; rm -f "$prefix.log"
  fail "cmake --install $build"; exit 1
fi
rm -f "$prefix.log"

expected=$(for p in "$@"; do echo "$bindir/$p"; echo "$mandir/man1/$p.1.gz"; done | sort)
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
if [ "$installed" != "$expected" ]; then
  fail "the install holds other files than the programs and their pages"
  diff <(echo "$expected") <(echo "$installed") | sed 's/^/  /'
fi

for p in "$@"; do
  help=$("$prefix/$bindir/$p" --help </dev/null 2>&1)
  status=$?
  [ $status -eq 0 ] || fail "$p --help exits with $status: $help"
  [ -n "$help" ] || fail "$p --help prints nothing"
done

if ! command -v man >/dev/null 2>&1; then
  [ $failed -eq 0 ] || exit 1
  echo "SKIPPED: man is not installed, so the installed manual pages were not rendered"
  exit 77
fi
for p in "$@"; do
  page="$prefix/$mandir/man1/$p.1.gz"
  text=$(MANWIDTH=80 MANPAGER=cat PAGER=cat man -l "$page" 2>&1 </dev/null)
  status=$?
  [ $status -eq 0 ] || fail "man -l $page exits with $status: $text"
  [[ "$text" == *"$p"* ]] || fail "man -l $page renders no page of $p: $text"
done
exit $failed
