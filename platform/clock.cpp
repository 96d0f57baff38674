/*
 * Gives the date and time and waits, on the host's clock or on a virtual one. The virtual clock is
 * a single count of milliseconds: UseVirtualClock works it out from a date, Delay adds to it and
 * Now turns it back into a date. DaysFromCivil and CivilFromDays undo each other and must keep the
 * same day offset.
 */
#include "platform/clock.h"

#include <time.h>

#include <algorithm>
#include <cerrno>

namespace tb {
namespace {

constexpr int64_t kMsPerDay = 86'400'000;

// Counts years from 1 March, so that a leap day comes last, in eras of 400 years or 146097 days.
// Day 0 becomes 719468: era 4, year 369, day 306 of that year, month index 10, hence 1 January
// 1970.
void CivilFromDays(int64_t days, DateTime& out) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  out.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  out.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  out.year = static_cast<int>(yearOfEra + era * 400 + (out.month <= 2));
}

struct VirtualClock {
  bool active = false;
  int64_t ms = 0;  // milliseconds since 1970-01-01 00:00 of the local calendar
};

VirtualClock& Virtual() {
  static VirtualClock clock;
  return clock;
}

DateTime FromMilliseconds(int64_t ms) {
  int64_t days = ms / kMsPerDay;
  int64_t inDay = ms % kMsPerDay;
  // Division truncates toward zero, so -1 ms gives day 0 and -1; this makes it day -1 at
  // 23:59:59.99.
  if (inDay < 0) {
    inDay += kMsPerDay;
    --days;
  }
  DateTime t;
  CivilFromDays(days, t);
  // 11 is 4 for the Thursday plus 7 to keep the sum positive: day -1 gives 10 % 7 = 3, a
  // Wednesday.
  t.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday (4)
  t.hour = static_cast<int>(inDay / 3'600'000);
  t.minute = static_cast<int>(inDay / 60'000 % 60);
  t.second = static_cast<int>(inDay / 1000 % 60);
  t.hundredths = static_cast<int>(inDay / 10 % 100);
  return t;
}

DateTime HostNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  DateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.weekday = local.tm_wday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = std::min(local.tm_sec, 59);  // a leap second reads as the one before it
  t.hundredths = static_cast<int>(now.tv_nsec / 10'000'000);
  return t;
}

}  // namespace

int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  // March counts as month 0 and February as 11, so 1 March is day 0.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

DateTime Now() { return Virtual().active ? FromMilliseconds(Virtual().ms) : HostNow(); }

void Delay(uint32_t milliseconds) {
  if (Virtual().active) {
    Virtual().ms += milliseconds;
    return;
  }
  timespec wait{static_cast<time_t>(milliseconds / 1000),
                static_cast<long>(milliseconds % 1000) * 1'000'000L};
  // A signal can end the sleep early; the loop then waits for what is left.
  timespec left{};
  while (nanosleep(&wait, &left) != 0 && errno == EINTR) wait = left;
}

void UseVirtualClock(const DateTime& start) {
  // The month formula holds only for 1 to 12, while a day too large simply adds days.
  const int64_t month = std::clamp(start.month, 1, 12);
  const int64_t days = DaysFromCivil(start.year, month, start.day);
  Virtual().ms = days * kMsPerDay + int64_t{start.hour} * 3'600'000 +
                 int64_t{start.minute} * 60'000 + int64_t{start.second} * 1000 +
                 int64_t{start.hundredths} * 10;
  Virtual().active = true;
}

void UseHostClock() { Virtual().active = false; }

bool VirtualClockActive() { return Virtual().active; }

}  // namespace tb
