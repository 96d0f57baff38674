// write_large_year DIR [RECORDS]: writes the benchmarks' large version-3 year (large_year.h) into
// DIR (DIR/TB and DIR/DATA/1989), RECORDS register records in all (500,000 when left out), for a
// run of upgrade34 by hand or under callgrind (instructions_per_record.sh).
#include <cstdlib>
#include <iostream>
#include <string>

#include "bench/large_year.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: write_large_year DIR [RECORDS]\n";
    return 2;
  }
  const long long records = argc == 3 ? std::atoll(argv[2]) : 500'000;
  if (records <= 0) {
    std::cerr << "write_large_year: RECORDS must be a positive number\n";
    return 2;
  }
  tb::bench::WriteLargeYear(argv[1], records);
  return 0;
}
