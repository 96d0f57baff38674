#!/bin/bash
# Measures a whole headless upgrade23 run of one generated version-2 year against the durable
# copy of the same year, made as bench/bench_support.h makes it: copy the year's directory
# (`cp -r`, also timed alone), sync every file and directory of the copy, delete the original and
# sync its parent. A second baseline makes the copy durable with one sync of the whole file system
# instead (`sync -f`, before and after the deletion), which on a quiet disk is cheaper. The
# conversion and the two copies are alternated, PAIRS times (5 unless given); the medians and the
# ratios are printed, with the run's processor seconds and peak memory (from GNU time) and, with
# --callgrind, its instructions per register record.
#
#   scripts/measure_upgrade23.sh BUILD_DIR [--registers N] [--pairs N] [--large] [--callgrind]
#
# The year is written by tbgen (its eight accounts), or with --large by write_large_year (the
# benchmarks' version-2 year of 255 accounts, bench/large_year_v2.h), under $TMPDIR (a disk: the
# durable copy and the conversion's own syncs then cost what they cost users). Every run and
# every copy starts from a copy that was synced first, so that it does not pay for that copy's
# write-back.
set -euo pipefail

build=$(cd "${1:?usage: measure_upgrade23.sh BUILD_DIR [--registers N] [--pairs N] [--large] [--callgrind]}" && pwd)
shift
registers=500000
pairs=5
callgrind=no
large=no
while [ $# -gt 0 ]; do
  case $1 in
    --registers) registers=$2; shift 2 ;;
    --pairs) pairs=$2; shift 2 ;;
    --callgrind) callgrind=yes; shift ;;
    --large) large=yes; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
for tool in /usr/bin/time python3; do
  command -v "$tool" >/dev/null || { echo "measure_upgrade23.sh needs $tool" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/measure23.XXXXXX")
trap 'rm -rf "$work"' EXIT
if [ "$large" = yes ]; then
  "$build/bench/write_large_year" --data-version 2 "$work/books" "$registers"
else
  "$build/bin/tbgen" --data-version 2 --registers "$registers" --years 1 --seed 1 \
    --out "$work/books" --quiet
fi
# The data directory as it stands, the year, and no to converting the phone directory and the
# reminders (asked only where they exist: tbgen writes them, write_large_year does not).
keys=$'\r1989\rnn'

now() { date +%s.%N; }

# Prints the seconds of the durable copy and of its `cp -r` alone; with "syncfs", the copy is made
# durable by syncing the whole file system.
durable_copy() {
  cp -r "$work/books/DATA/1989" "$work/copy.src"
  sync -f "$work/copy.src"
  local start copied
  start=$(now)
  cp -r "$work/copy.src" "$work/copy.dst"
  copied=$(now)
  if [ "${1:-}" = syncfs ]; then
    sync -f "$work/copy.dst"
    rm -r "$work/copy.src"
    sync -f "$work"
  else
    find "$work/copy.dst" -print0 | xargs -0 sync
    rm -r "$work/copy.src"
    sync "$work"
  fi
  python3 -c "print($(now) - $start, $copied - $start)"
  rm -rf "$work/copy.dst"
}

conversion() {
  rm -rf "$work/run"
  cp -r "$work/books" "$work/run"
  sync -f "$work/run"
  local start
  start=$(now)
  (cd "$work/run/DATA" && TB="$work/run/TB" /usr/bin/time -f '%U %S %M' -o "$work/time" \
    "$build/bin/upgrade23" <<<"$keys" >"$work/out")
  python3 -c "print($(now) - $start)"
  grep -q "Upgrade completed" "$work/out" || { echo "the run did not complete" >&2; exit 1; }
}

copies=()
cps=()
wholeFs=()
runs=()
cpu=()
rss=()
for _ in $(seq "$pairs"); do
  durable_copy >"$work/copy.times"
  read -r copy cp <"$work/copy.times"
  copies+=("$copy")
  cps+=("$cp")
  durable_copy syncfs >"$work/copy.times"
  read -r copy _ <"$work/copy.times"
  wholeFs+=("$copy")
  runs+=("$(conversion)")
  read -r user system kib <"$work/time"
  cpu+=("$(python3 -c "print($user + $system)")")
  rss+=("$kib")
done

largest=$(find "$work/run" -type f -printf '%s\n' | sort -n | tail -1)
python3 - "$registers" "$largest" "${copies[*]}" "${cps[*]}" "${wholeFs[*]}" "${runs[*]}" \
  "${cpu[*]}" "${rss[*]}" <<'EOF'
import statistics, sys
registers, largest = int(sys.argv[1]), int(sys.argv[2])
copies, cps, whole_fs, runs, cpu, rss = ([float(x) for x in a.split()] for a in sys.argv[3:9])
copy, cp, fs, run = (statistics.median(x) for x in (copies, cps, whole_fs, runs))
print(f"records                          {registers}")
print(f"durable copy (median s)          {copy:.3f}")
print(f"  its cp -r alone                {cp:.3f}")
print(f"durable copy by sync -f          {fs:.3f}")
print(f"conversion (median s)            {run:.3f}")
print(f"ratio to durable copy            {run / copy:.2f}")
print(f"ratio to cp -r                   {run / cp:.2f}")
print(f"ratio to durable copy by sync -f {run / fs:.2f}")
print(f"processor seconds                {statistics.median(cpu):.3f}")
print(f"peak memory (MiB)                {max(rss) / 1024:.1f}  (limit {64 + 2 * largest / 2**20:.1f})")
EOF

if [ "$callgrind" = yes ]; then
  command -v valgrind >/dev/null || { echo "--callgrind needs valgrind" >&2; exit 2; }
  rm -rf "$work/run"
  cp -r "$work/books" "$work/run"
  (cd "$work/run/DATA" && TB="$work/run/TB" valgrind --tool=callgrind \
    --callgrind-out-file="$work/callgrind.out" "$build/bin/upgrade23" <<<"$keys" \
    >/dev/null 2>"$work/valgrind.err")
  refs=$(sed -n 's/.*refs: *//p' "$work/valgrind.err" | tr -d ,)
  echo "instructions per record          $((refs / registers))  ($refs in all)"
fi
