#!/usr/bin/env bash
# Writes the raw seed inputs of every fuzz harness from tbgen installations: versions 2 and 3,
# clean and with --faults, and the version-4 books upgrade34 makes of the version-3 ones. Each
# seed is a file of the books with the harness's leading bytes before it (fuzz/*_fuzzer.cpp say
# what they mean). scripts/fuzz.sh merge turns them into the small corpus kept in fuzz/corpus.
#
# Usage: fuzz_seeds.sh BUILD_DIR OUT_DIR     (BUILD_DIR holds bin/tbgen and bin/upgrade34)
set -euo pipefail
build=$(realpath "${1:?usage: fuzz_seeds.sh BUILD_DIR OUT_DIR}")
out=$(realpath -m "${2:?usage: fuzz_seeds.sh BUILD_DIR OUT_DIR}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The names of fuzz/file_names.h, in its order: a file's index there is its name byte.
names=(control.fil tb.cfg accounts.fil accounts.old acc_log.fil account.007 temp.acc
  register.fil codes.fil category.fil category.old category.idx summary.fil summary.old temp.sum
  summary.tot bills.fil bill.new tb.ph1 tb_phon1.fil tb.ph2 tb_phon2.fil tb.rmd temp.rmd
  tb_remin.fil tb.in1 tb.in2 tb_inven.fil tb_phon1.idx)

name_byte() {
  local lower=${1,,} i
  [[ $lower == account.[0-9][0-9][0-9] ]] && lower=account.007
  for i in "${!names[@]}"; do
    [[ ${names[$i]} == "$lower" ]] && { printf '%d' "$i"; return; }
  done
  return 1
}

# seed HARNESS FILE PREFIX-BYTES...: FILE with the bytes (decimal) before it.
seed() {
  local harness=$1 file=$2 target
  shift 2
  mkdir -p "$out/$harness"
  target="$out/$harness/${books}_$(basename "$(dirname "$file")")_$(basename "$file")_$*"
  target=${target// /_}
  { for byte in "$@"; do printf "\\x$(printf '%02x' "$byte")"; done; cat "$file"; } >"$target"
}

make_books() {  # make_books NAME tbgen-options...
  local dir="$work/$1"
  shift
  "$build/bin/tbgen" --out "$dir" --registers 60 --years 1 --quiet "$@"
}

make_books v2 --data-version 2
make_books v2f --data-version 2 --faults
make_books v3 --data-version 3
make_books v3f --data-version 3 --faults
for v in v3 v3f; do
  cp -r "$work/$v" "$work/${v/3/4}"
  (cd "$work/${v/3/4}/DATA" && echo y | TB=../TB "$build/bin/upgrade34" >/dev/null)
done

for books in v2 v2f v3 v3f v4 v4f; do
  while IFS= read -r file; do
    base=$(basename "$file")
    if [[ ${base,,} == tb.cfg ]]; then
      seed config_v3 "$file"
      seed config_v4 "$file"
    fi
    byte=$(name_byte "$base") || continue
    seed layouts "$file" "$byte" 0
    seed detect "$file" "$byte" 0 0 0 0 0
    case ${base,,} in
      *.idx) seed index_file "$file" 0 2 3 65 66 67 1 65 ;;
      acc_log.fil | register.fil | category.fil | summary.fil | summary.tot | bills.fil | tb_*.fil)
        head -c 4 "$file" >/dev/null && [[ $books == v4* ]] && seed keyed_file "$file" 1 ;;
    esac
  done < <(find "$work/$books" -type f ! -name TB.EXE ! -name TB.LOG ! -name '*.OLD' | sort)
  # Each kind of books looked at whole, with --check and --summary.
  seed layouts "$work/$books/DATA/1989/Control.Fil" 0 4
  seed layouts "$work/$books/DATA/1989/Control.Fil" 0 8
done

# The harnesses that run a whole program replace one file of the sample installation they
# write (fuzz/sample_books.cpp: 40 registers, one year, seed 1), the file picked by its place in
# the sorted list of the installation's files; bit 7 picks the sample with --faults. upgrade34's
# harness takes first the stage at which an earlier run of it stopped: here some of them, each
# with its first file cut to nothing.
for version in 2 3; do
  for faults in 0 1; do
    books=sample$version$faults
    options=(--data-version "$version")
    ((faults)) && options+=(--faults)
    "$build/bin/tbgen" --out "$work/$books" --registers 40 --years 1 --seed 1 --quiet "${options[@]}"
    index=0
    while IFS= read -r file; do
      if ((version == 2)); then
        seed upgrade23_books "$work/$books/$file" $((index | faults << 7))
      else  # after no earlier run of upgrade34
        seed upgrade34_books "$work/$books/$file" 0 $((index | faults << 7))
      fi
      index=$((index + 1))
    done < <(cd "$work/$books" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
  done
done

books=made
: >"$work/empty"
for stage in 3 6 9 12 15 18 21 24; do
  seed upgrade34_books "$work/empty" "$stage" 0
done

# A help file: the topic of screen 1 at record 2, two pages in colour, the second the last.
help="$work/help"
{
  printf '\x02\x00'; head -c 126 /dev/zero
  printf '\x10\x00\x00\x01Help \x02page\xff one\xff'; head -c 48 /dev/zero
  printf '\x08\x00\x01\x03Last\xffpg'; head -c 53 /dev/zero
} >"$help"
seed help_file "$help" 1 2 0 0
seed help_file "$help" 1 3 1 0 1

# Key bytes: text, CR LF, the cursor and function keys in their CSI and SS3 forms with
# modifiers, Alt forms, a UTF-8 character and a sequence cut short.
keys="$work/keys"
printf 'ab\r\n\x1b[A\x1b[1;5D\x1bOP\x1b[15~\x1b[5;5~\x1bx\xc3\xa9\x7f\x00\x1b[1;' >"$keys"
seed key_decoder "$keys" 7
seed key_decoder "$keys" 200
