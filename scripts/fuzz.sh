#!/usr/bin/env bash
# Runs the libFuzzer harnesses of fuzz/ (one per reader of outside data), built with clang in an
# instrumented tree of their own.
#
# Usage: scripts/fuzz.sh NAME|all SECONDS [AT_ONCE]
#            runs each harness for SECONDS over its kept corpus and regression inputs, AT_ONCE
#            harnesses at a time (default 2). New corpus entries go to SCRATCH/NAME/new, inputs
#            that crash, hang, leak or break a sanitizer to SCRATCH/NAME/findings; the exit status
#            is 1 when any harness found something.
#        scripts/fuzz.sh merge NAME|all
#            rebuilds the kept corpus fuzz/corpus/NAME as the smallest set that covers what it,
#            the tbgen seeds (scripts/fuzz_seeds.sh) and SCRATCH/NAME/new cover, each input cut
#            to 1 KB (the key decoder's to 128 bytes) so that the corpus stays small; for the
#            harnesses whose finds would make it large, only the seeds.
#
# A finding, once mended, is kept as a regression: copy it to fuzz/regressions/NAME/, which every
# ordinary build's tests replay.
#
# Environment: FUZZ_BUILD, the build directory (default build-fuzz); FUZZ_SCRATCH, where new
# entries and findings go (default FUZZ_BUILD/fuzz-scratch). The harnesses write their inputs as
# files below TMPDIR, which is /dev/shm when it can be written (durable writes cost nothing there).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=$(realpath -m "${FUZZ_BUILD:-build-fuzz}")
scratch=$(realpath -m "${FUZZ_SCRATCH:-$build/fuzz-scratch}")
[[ -z ${TMPDIR:-} && -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm

usage() {
  sed -n '5,19p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

all_names() {
  local harness
  for harness in fuzz/*_fuzzer.cpp; do
    harness=${harness#fuzz/}
    echo "${harness%_fuzzer.cpp}"
  done
}

names_of() {
  if [[ $1 == all ]]; then
    all_names
  elif [[ -f fuzz/$1_fuzzer.cpp ]]; then
    echo "$1"
  else
    echo "fuzz.sh: no harness $1 (there are: $(all_names | tr '\n' ' '))" >&2
    exit 2
  fi
}

build_fuzzers() {
  CXX=clang++ cmake -S "$repo" -B "$build" -DTB_FUZZ=ON -DTB_BENCHMARKS=OFF >/dev/null
  cmake --build "$build" -j"${FUZZ_BUILD_JOBS:-2}" --target fuzzers "$@" >/dev/null
}

# The corpus directories of a harness that exist, the one new entries go to first.
corpus_dirs() {
  local name=$1 dir
  echo "$scratch/$name/new"
  for dir in "$repo/fuzz/corpus/$name" "$repo/fuzz/regressions/$name"; do
    [[ -d $dir ]] && echo "$dir"
  done
}

run_one() {
  local name=$1 seconds=$2 log="$scratch/$name.log"
  mkdir -p "$scratch/$name/new" "$scratch/$name/findings"
  local dirs
  mapfile -t dirs < <(corpus_dirs "$name")
  local status=0
  "$build/fuzz/${name}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$scratch/$name/findings/" "${dirs[@]}" \
    >"$log" 2>&1 || status=$?
  local runs coverage
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)
  coverage=$(grep -E '^#[0-9]+' "$log" | tail -1 | grep -o 'cov: [0-9]* ft: [0-9]*' || true)
  if [[ $status -ne 0 || -n $(ls -A "$scratch/$name/findings") ]]; then
    echo "$name: FOUND something (exit $status): see $log and $scratch/$name/findings"
    return 1
  fi
  echo "$name: ${runs:-?} runs, ${coverage:-no coverage line}"
}

run() {
  local what=$1 seconds=$2 at_once=${3:-2} name failed=0 running=0
  [[ $seconds =~ ^[0-9]+$ && $at_once =~ ^[1-9][0-9]*$ ]] || usage
  build_fuzzers
  for name in $(names_of "$what"); do
    if ((running >= at_once)); then
      wait -n || failed=1
      running=$((running - 1))
    fi
    run_one "$name" "$seconds" &
    running=$((running + 1))
  done
  while ((running > 0)); do
    wait -n || failed=1
    running=$((running - 1))
  done
  return $failed
}

# How long a kept input may be: enough for a file's header and its first records, and for a
# few keys; a campaign grows them again as far as it finds new paths.
merge_max_len() {
  case $1 in
    key_decoder) echo 128 ;;
    help_file) echo 300 ;;
    *) echo 1024 ;;
  esac
}

# Harnesses whose campaign finds run to hundreds of KB even merged: their kept corpus comes from
# the seeds alone, and each campaign grows the rest again in its scratch folder.
seeds_only() {
  case $1 in
    layouts | upgrade23_books | upgrade34_books) return 0 ;;
    *) return 1 ;;
  esac
}

merge() {
  local what=$1 name
  build_fuzzers
  cmake --build "$build" -j"${FUZZ_BUILD_JOBS:-2}" --target tbgen upgrade34 >/dev/null
  rm -rf "$scratch/seeds"
  scripts/fuzz_seeds.sh "$build" "$scratch/seeds"
  for name in $(names_of "$what"); do
    local merged
    merged=$(mktemp -d)
    local sources=("$repo/fuzz/corpus/$name" "$scratch/seeds/$name")
    seeds_only "$name" || sources+=("$scratch/$name/new")
    local existing=()
    for dir in "${sources[@]}"; do [[ -d $dir ]] && existing+=("$dir"); done
    "$build/fuzz/${name}_fuzzer" -merge=1 -max_len="$(merge_max_len "$name")" -timeout=10 "$merged" "${existing[@]}" \
      >"$scratch/$name.merge.log" 2>&1
    rm -rf "$repo/fuzz/corpus/$name"
    mkdir -p "$repo/fuzz/corpus/$name"
    cp "$merged"/* "$repo/fuzz/corpus/$name/"
    rm -rf "$merged"
    echo "$name: $(ls "$repo/fuzz/corpus/$name" | wc -l) inputs," \
      "$(cat "$repo/fuzz/corpus/$name"/* | wc -c) bytes"
  done
}

case "${1:-}" in
  merge) [[ $# -eq 2 ]] || usage; merge "$2" ;;
  "" | -h | --help) usage ;;
  *) [[ $# -ge 2 && $# -le 3 ]] || usage; run "$@" ;;
esac
