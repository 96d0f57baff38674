// write_large_year [--data-version 2|3] DIR [RECORDS]: writes the benchmarks' large year into DIR
// (DIR/TB and DIR/DATA/1989), RECORDS register records in all (500,000 when left out), for a run
// by hand or under callgrind: version 3 (large_year.h, the default) for upgrade34
// (instructions_per_record.sh), version 2 (large_year_v2.h) for upgrade23 (measure_upgrade23.sh).
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "bench/large_year.h"
#include "bench/large_year_v2.h"

namespace {

int Usage() {
  std::cerr << "usage: write_large_year [--data-version 2|3] DIR [RECORDS]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int version = 3;
  int first = 1;
  if (argc > 1 && std::string_view(argv[1]) == "--data-version") {
    if (argc < 3) return Usage();
    const std::string_view value = argv[2];
    if (value != "2" && value != "3") return Usage();
    version = value == "2" ? 2 : 3;
    first = 3;
  }
  const int left = argc - first;
  if (left < 1 || left > 2) return Usage();
  // Up to ten times the largest year the benchmarks write, so that a slip of the keyboard does
  // not fill the disk.
  constexpr long long kMostRecords = 50'000'000;
  char* end = nullptr;
  const long long records = left == 2 ? std::strtoll(argv[first + 1], &end, 10) : 500'000;
  if (records <= 0 || records > kMostRecords || (left == 2 && *end != '\0')) {
    std::cerr << "write_large_year: RECORDS must be a number from 1 to 50000000\n";
    return 2;
  }
  if (version == 2) {
    tb::bench::WriteLargeYearV2(argv[first], records);
  } else {
    tb::bench::WriteLargeYear(argv[first], records);
  }
  return 0;
}
