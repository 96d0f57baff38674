// Values of the generated books in the encodings of the data files: amounts are kept as whole
// cents while generating, so that sums and both sides of a transfer are exact.
#pragma once

#include <cstdint>

#include "data/bcd10.h"
#include "data/date_rec.h"
#include "data/real6.h"

namespace tb::gen {

// The Bcd10 of cents / 100, exact (|cents| below 10^18).
Bcd10 CentsToBcd10(int64_t cents);
// The Real6 nearest to cents / 100.
Real6 CentsToReal6(int64_t cents);
// The date with its weekday (0 = Sunday).
DateRec MakeDate(int year, int month, int day);
// Day `dayOfYear` (0 = 1 January) of `year`, clamped to the year's last day.
DateRec DateInYear(int year, int dayOfYear);
int DaysInYear(int year);

}  // namespace tb::gen
