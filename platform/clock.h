// Date and time of day, and waits. Programs read the host's clock; tests switch to a virtual
// clock that starts at a chosen moment and advances only by Delay, so nothing really waits.
#pragma once

#include <cstdint>

namespace tb {

struct DateTime {
  int year = 0;      // full year
  int month = 0;     // 1..12
  int day = 0;       // 1..31
  int weekday = 0;   // 0 = Sunday .. 6 = Saturday
  int hour = 0;      // 0..23
  int minute = 0;    // 0..59
  int second = 0;    // 0..59
  int hundredths = 0;
};

DateTime Now();
// Waits `milliseconds` (the virtual clock advances instead).
void Delay(uint32_t milliseconds);

void UseVirtualClock(const DateTime& start);
void UseHostClock();
bool VirtualClockActive();

}  // namespace tb
