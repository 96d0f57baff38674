#!/usr/bin/env bash
# Instructions per register record of a whole upgrade34 run, counted by callgrind: writes the
# large year (write_large_year, 500,000 records unless RECORDS says otherwise), converts it
# headless with the output going to a file, and divides the instructions of the run by the
# register records. The counts hold across machines, unlike times.
#
#   bench/instructions_per_record.sh [BUILD_DIR] [RECORDS]
#
# BUILD_DIR is the CMake build directory (default: build). The callgrind output is kept in the
# work directory it names, for callgrind_annotate.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
records=${2:-500000}
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tb-callgrind.XXXXXX")
"$build/bench/write_large_year" "$work" "$records"
printf y >"$work/yes.txt"
(
  cd "$work/DATA"
  TB="$work/TB" valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
    "$build/bin/upgrade34" <"$work/yes.txt" >"$work/out.txt" 2>"$work/valgrind.txt"
)
instructions=$(sed -n 's/^summary: //p' "$work/callgrind.out")
awk -v i="$instructions" -v r="$records" \
  'BEGIN { printf "%d instructions, %d register records: %.0f per record\n", i, r, i / r }'
echo "callgrind_annotate $work/callgrind.out   # where they go; rm -r $work when done"
