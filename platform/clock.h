// Date and time of day, and waits. Programs read the host's clock; tests switch to a virtual
// clock that starts at a chosen moment and advances only by Delay, so nothing really waits.
#pragma once

#include <cstdint>

namespace tb {

struct DateTime {
  int year = 0;     // full year
  int month = 0;    // 1..12
  int day = 0;      // 1..31
  int weekday = 0;  // 0 = Sunday .. 6 = Saturday
  int hour = 0;     // 0..23
  int minute = 0;   // 0..59
  int second = 0;   // 0..59
  int hundredths = 0;
};

// The date and time of day: the host's local time, or the virtual clock's.
DateTime Now();
// Days since 1 January 1970 (a Thursday) of a date of the Gregorian calendar, month 1..12.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day);
// Waits `milliseconds` on the host (the virtual clock advances instead, at once).
void Delay(uint32_t milliseconds);

// From now on Now() starts at `start` (its weekday is worked out, not taken) and moves only by
// Delay. A day past the end of its month runs on into the next month.
void UseVirtualClock(const DateTime& start);
void UseHostClock();
bool VirtualClockActive();

}  // namespace tb
