// DateRec: the 5-byte calendar date of every data file of every version.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/little_endian.h"

namespace tb {

#pragma pack(push, 1)
struct DateRec {
  int16_t Year = 0;     // full year (1989)
  uint8_t Month = 0;    // 1..12
  uint8_t Day = 0;      // 1..31
  uint8_t Weekday = 0;  // 0 = Sunday .. 6 = Saturday
};
#pragma pack(pop)
static_assert(sizeof(DateRec) == 5);
static_assert(offsetof(DateRec, Month) == 2 && offsetof(DateRec, Weekday) == 4);

}  // namespace tb
