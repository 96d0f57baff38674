/*
 * Converts whole cents and calendar days to the stored number and date forms. Bcd10 is built from
 * the decimal digits and so needs no rounding, while Real6 goes through a double. DateInYear only
 * finds the month and day and leaves the weekday to MakeDate.
 */
#include "tools/tbgen/encode.h"

#include <string>

#include "platform/clock.h"

namespace tb::gen {

namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

Bcd10 CentsToBcd10(int64_t cents) {
  Bcd10 out;
  if (cents == 0) return out;
  const bool negative = cents < 0;
  // 12345 cents has 5 digits and is 0.12345 * 10^3, so the exponent byte is 61 + 5 = 66. A
  // negative amount differs only in the top bit of that byte.
  const std::string digits = std::to_string(negative ? -cents : cents);  // d1 .. dn
  // value = 0.d1..dn * 10^(n - 2), so the biased exponent is 63 + n - 2.
  out.bytes[0] = static_cast<uint8_t>((61 + digits.size()) | (negative ? 0x80 : 0));
  for (size_t i = 0; i < digits.size(); ++i) {
    const uint8_t digit = static_cast<uint8_t>(digits[i] - '0');
    const size_t byte = 9 - i / 2;  // d1 d2 in b9, d3 d4 in b8, ...
    // For 12345 this gives 0x12 in b9, 0x34 in b8 and 0x50 in b7. The OR needs the bytes to start
    // out as zero.
    out.bytes[byte] |= static_cast<uint8_t>(i % 2 == 0 ? digit << 4 : digit);
  }
  return out;
}

Real6 CentsToReal6(int64_t cents) { return Real6::FromDouble(static_cast<double>(cents) / 100.0); }

DateRec MakeDate(int year, int month, int day) {
  DateRec date;
  date.Year = static_cast<int16_t>(year);
  date.Month = static_cast<uint8_t>(month);
  date.Day = static_cast<uint8_t>(day);
  // 1 January 1970 was a Thursday.
  const int64_t days = DaysFromCivil(year, month, day);
  // Adding 7 before the last remainder keeps dates before 1970 from giving a negative weekday.
  date.Weekday = static_cast<uint8_t>(((days % 7) + 7 + 4) % 7);
  return date;
}

DateRec DateInYear(int year, int dayOfYear) {
  int month = 1;
  // Counts from 0 within the month: in a common year day 59 loses 31 and 28 and ends as 0 in month
  // 3, which is 1 March.
  int day = dayOfYear < 0 ? 0 : dayOfYear;
  while (month < 12 && day >= DaysInMonth(year, month)) day -= DaysInMonth(year, month++);
  if (day >= DaysInMonth(year, month)) day = DaysInMonth(year, month) - 1;
  return MakeDate(year, month, day + 1);
}

int DaysInYear(int year) { return IsLeap(year) ? 366 : 365; }

}  // namespace tb::gen
