#include "tui/dates.h"

#include "platform/clock.h"
#include "tui/numbers.h"

namespace tb {

DateState& Dates() {
  static DateState state;
  return state;
}

std::string FormatDate(const DateRec& date, int style) {
  if (style < 0 || style > 2) return "**/***/**";
  const std::string day = FormatInt(date.Day, '0', 2) + "/";
  std::string month;
  if (style == 2) {
    month = date.Month >= 1 && date.Month <= 12 ? std::string(MonthAbbrevs[date.Month - 1]) : "***";
  } else {
    month = FormatInt(date.Month, '0', 2);
  }
  month += "/";
  const std::string year = FormatInt(static_cast<int16_t>(date.Year % 100), '0', 2);
  if (style == 0) return month + day + year + " ";
  if (style == 1) return day + month + year + " ";
  return day + month + year;
}

void ValidateDate(DateRec& date, int& daysInMonth, int& status) {
  daysInMonth = 0;
  if (date.Year < 1980 || date.Year > 2099) {
    status = kDateBadYear;
    return;
  }
  if (date.Month < 1 || date.Month > 12) {
    status = kDateBadMonth;
    return;
  }
  // Every fourth year from 1980 is a leap year, which holds throughout 1980 to 2099.
  const int y = date.Year - 1980;
  const bool leap = y % 4 == 0;
  daysInMonth = DaysInMonth[date.Month - 1] + (leap && date.Month == 2 ? 1 : 0);
  if (date.Day == 0 || date.Day > daysInMonth) {
    status = kDateBadDay;
    return;
  }
  int daysBefore = 0;
  for (int m = 1; m < date.Month; ++m) daysBefore += DaysInMonth[m - 1] + (leap && m == 2 ? 1 : 0);
  const int leapDaysBefore = leap ? y / 4 : y / 4 + 1;
  date.Weekday = static_cast<uint8_t>((365 * y + daysBefore + leapDaysBefore + 1 + date.Day) % 7);
  status = kDateValid;
}

void GetToday(DateRec& date) {
  const DateTime now = Now();
  date.Year = static_cast<int16_t>(now.year);
  date.Month = static_cast<uint8_t>(now.month);
  date.Day = static_cast<uint8_t>(now.day);
  date.Weekday = static_cast<uint8_t>(now.weekday);
}

bool DatesEqual(const DateRec& a, const DateRec& b) {
  return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
}

}  // namespace tb
