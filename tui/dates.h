// Dates as text, their check and weekday, and today's date.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "data/date_rec.h"

namespace tb {

constexpr std::array<int, 12> DaysInMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::array<std::string_view, 12> MonthAbbrevs = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 12> MonthNames = {
    "January  ", "February ", "March    ", "April    ", "May      ", "June     ",
    "July     ", "August   ", "September", "October  ", "November ", "December "};
constexpr std::array<std::string_view, 7> DayNames = {"Sun", "Mon", "Tue", "Wed",
                                                      "Thu", "Fri", "Sat"};

struct DateState {
  DateRec Today;  // read at start-up and whenever the status-line clock changes minute
};
DateState& Dates();

// A 9-character date: style 0 month/day/year and a blank (01/05/89 ), style 1 day/month/year and a
// blank (05/01/89 ), style 2 day/month name/year (05/Jan/89, "***" for a month outside 1 to 12).
// Any other style gives "**/***/**".
std::string FormatDate(const DateRec& date, int style);
constexpr size_t kDateText = 9;
// FormatDate's text written to `out`, for a line put together in place.
void FormatDateTo(std::span<char, kDateText> out, const DateRec& date, int style);

enum DateStatus {
  kDateValid = 0,
  kDateBadYear = 1,   // outside 1980 to 2099
  kDateBadMonth = 2,  // outside 1 to 12
  kDateBadDay = 3,    // 0 or beyond the month's length
};
// Checks a date; on kDateValid sets its Weekday. daysInMonth is the month's length (February of a
// leap year 29) once the year and month are good, else 0.
void ValidateDate(DateRec& date, int& daysInMonth, int& status);

// Today's date with its weekday, from the clock.
void GetToday(DateRec& date);

// Same Year, Month and Day (the weekdays are not compared).
bool DatesEqual(const DateRec& a, const DateRec& b);

}  // namespace tb
