/*
 * Turns dates into fixed nine-character text, checks them and works out their weekday, and reads
 * today's date from the clock. FormatDate wraps FormatDateTo, which accepts any field values and
 * shows what does not fit as asterisks, so a date need not pass ValidateDate before it is
 * formatted.
 */
#include "tui/dates.h"

#include <algorithm>

#include "platform/clock.h"
#include "tui/numbers_digit_pairs.h"

namespace tb {

DateState& Dates() {
  static DateState state;
  return state;
}

namespace {

// FormatInt(value, '0', 2) at `at`: two digits, "-" and a digit, or "**" when longer.
void TwoDigits(int value, char* at) {
  // The range check also guards the table index.
  if (value >= 0 && value <= 99) {
    at[0] = kDigitPairs[value][0];
    at[1] = kDigitPairs[value][1];
  } else if (value >= -9 && value < 0) {
    at[0] = '-';
    at[1] = static_cast<char>('0' - value);
  } else {
    at[0] = at[1] = '*';
  }
}

}  // namespace

void FormatDateTo(std::span<char, kDateText> out, const DateRec& date, int style) {
  constexpr std::string_view kBadStyle = "**/***/**";
  char* const at = out.data();
  if (style < 0 || style > 2) {
    std::copy(kBadStyle.begin(), kBadStyle.end(), at);
    return;
  }
  // The remainder keeps the sign: 1989 gives 89, -1 shows as "-1", and -15 becomes "**".
  const int year = date.Year % 100;
  if (style == 2) {  // 05/Jan/89
    TwoDigits(date.Day, at);
    const char* month =
        date.Month >= 1 && date.Month <= 12 ? MonthAbbrevs[date.Month - 1].data() : "***";
    at[2] = '/';
    std::copy_n(month, 3, at + 3);  // a fixed count: no call to copy memory
    at[6] = '/';
    TwoDigits(year, at + 7);
    return;
  }
  TwoDigits(style == 0 ? date.Month : date.Day, at);  // 01/05/89 or 05/01/89, and a blank
  at[2] = '/';
  TwoDigits(style == 0 ? date.Day : date.Month, at + 3);
  at[5] = '/';
  TwoDigits(year, at + 6);
  at[8] = ' ';
}

std::string FormatDate(const DateRec& date, int style) {
  // Needs no initial value: FormatDateTo writes all nine characters in each style, and adds no
  // terminator.
  std::array<char, kDateText> text;
  FormatDateTo(text, date, style);
  return std::string(text.data(), text.size());
}

void ValidateDate(DateRec& date, int& daysInMonth, int& status) {
  daysInMonth = 0;
  if (date.Year < 1980 || date.Year > 2099) {
    status = kDateBadYear;
    return;
  }
  // Must come before the month is used as an index into DaysInMonth.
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
  // Counts the leap years before this one: 1992 (y = 12) and 1989 (y = 9) both give 3, for 1980,
  // 1984 and 1988.
  const int leapDaysBefore = leap ? y / 4 : y / 4 + 1;
  // Sunday is 0. For 5 January 1989 the sum is 3285 + 0 + 3 + 1 + 5 = 3294, and 3294 % 7 = 4, a
  // Thursday.
  date.Weekday = static_cast<uint8_t>((365 * y + daysBefore + leapDaysBefore + 1 + date.Day) % 7);
  status = kDateValid;
}

void GetToday(DateRec& date) {
  // One reading serves all four fields, so they cannot straddle midnight.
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
