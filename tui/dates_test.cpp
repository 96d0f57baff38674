/*
 * Checks date formatting, validation, the clock reading and comparison. Formatting is tested
 * against hand-written texts and then against DateFromParts, a second way to the same text built
 * on FormatInt. Validation is tested on edge cases and then against the C++ chrono calendar for
 * each day of the supported range. The large loops use ASSERT, so they stop at the first mismatch.
 */
#include "tui/dates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/testing/test_backend.h"
#include "tui/numbers.h"

namespace tb {
namespace {

TEST(FormatDateTest, GivesNineCharactersInEachStyle) {
  struct Case {
    DateRec date;
    int style;
    std::string text;
  };
  // Out-of-range parts are shown, not refused: month 13 prints as 13 in style 0 but as "***" in
  // style 2, and day 200 is too long for two characters and gives "**".
  const std::vector<Case> cases = {
      {{1989, 1, 5, 4}, 0, "01/05/89 "},  {{1989, 1, 5, 4}, 1, "05/01/89 "},
      {{1989, 1, 5, 4}, 2, "05/Jan/89"},  {{2000, 12, 31, 0}, 2, "31/Dec/00"},
      {{2005, 0, 5, 0}, 2, "05/***/05"},  {{1989, 13, 5, 0}, 2, "05/***/89"},
      {{1989, 13, 5, 0}, 0, "13/05/89 "}, {{1989, 1, 5, 4}, 3, "**/***/**"},
      {{1989, 1, 5, 4}, -1, "**/***/**"}, {{1989, 1, 200, 4}, 1, "**/01/89 "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDate(c.date, c.style), c.text) << c.date.Year << "-" << int(c.date.Month) << "-"
                                                   << int(c.date.Day) << " style " << c.style;
  }
}

// The date's parts as FormatInt gives them with the fill digit 0 in width 2: the form the date
// formatter must show for any bytes a file holds, not only for real dates.
std::string DateFromParts(const DateRec& date, int style) {
  const std::string day = FormatInt(date.Day, '0', 2) + "/";
  // The remainder of a negative year is negative, so -32768 gives -68, which width 2 can only show
  // as "**".
  const std::string year = FormatInt(static_cast<int16_t>(date.Year % 100), '0', 2);
  if (style == 2) {
    const bool named = date.Month >= 1 && date.Month <= 12;
    return day + (named ? std::string(MonthAbbrevs[date.Month - 1]) : "***") + "/" + year;
  }
  const std::string month = FormatInt(date.Month, '0', 2) + "/";
  // Day and month already carry their slash, so the style only swaps their order.
  return (style == 0 ? month + day : day + month) + year + " ";
}

TEST(FormatDateTest, ShowsEveryDayMonthAndYearAsTheNumberFormatterDoes) {
  // Takes all 256 values of the month and day bytes, with years chosen for both signs and the ends
  // of the 16-bit range.
  for (int16_t year : {1989, 2000, 2099, -1, -15, -32768, 32767}) {
    for (int month = 0; month <= 255; ++month) {
      for (int day = 0; day <= 255; ++day) {
        const DateRec date{year, static_cast<uint8_t>(month), static_cast<uint8_t>(day), 0};
        for (int style = 0; style <= 2; ++style) {
          ASSERT_EQ(FormatDate(date, style), DateFromParts(date, style))
              << year << "-" << month << "-" << day << " style " << style;
        }
      }
    }
  }
  // The counter is an int because an int16_t could never pass INT16_MAX, and the loop would not
  // end.
  for (int year = INT16_MIN; year <= INT16_MAX; ++year) {
    const DateRec date{static_cast<int16_t>(year), 3, 5, 0};
    for (int style = 0; style <= 2; ++style) {
      ASSERT_EQ(FormatDate(date, style), DateFromParts(date, style)) << year << " style " << style;
    }
  }
}

TEST(ValidateDateTest, ChecksYearMonthAndDay) {
  struct Case {
    DateRec date;
    int status;
    int daysInMonth;
    int weekday;  // when valid
  };
  // The dates come in with weekday 9, which no calculation modulo 7 can give, so it shows whether
  // ValidateDate wrote the field. 29 February is tried in 1990, where the month has 28 days, and
  // in 1992, where it has 29.
  const std::vector<Case> cases = {
      {{1980, 1, 1, 9}, kDateValid, 31, 2},    {{1989, 1, 5, 9}, kDateValid, 31, 4},
      {{1990, 2, 29, 9}, kDateBadDay, 28, 0},  {{1992, 2, 29, 9}, kDateValid, 29, 6},
      {{2099, 12, 31, 9}, kDateValid, 31, 4},  {{1989, 4, 31, 9}, kDateBadDay, 30, 0},
      {{1989, 4, 0, 9}, kDateBadDay, 30, 0},   {{1979, 12, 31, 9}, kDateBadYear, 0, 0},
      {{2100, 1, 1, 9}, kDateBadYear, 0, 0},   {{1989, 0, 1, 9}, kDateBadMonth, 0, 0},
      {{1989, 13, 1, 9}, kDateBadMonth, 0, 0},
  };
  for (const Case& c : cases) {
    DateRec date = c.date;
    // Neither -1 is a result ValidateDate can give, so both outputs must have been set by the
    // call, on failure too.
    int days = -1;
    int status = -1;
    ValidateDate(date, days, status);
    EXPECT_EQ(status, c.status) << c.date.Year << "-" << int(c.date.Month) << "-"
                                << int(c.date.Day);
    EXPECT_EQ(days, c.daysInMonth) << c.date.Year << "-" << int(c.date.Month);
    // A refused date keeps the weekday it came with.
    EXPECT_EQ(date.Weekday, c.status == kDateValid ? c.weekday : 9);
  }
}

TEST(ValidateDateTest, EveryDayFrom1980To2099HasItsCalendarWeekday) {
  using namespace std::chrono;
  // Walks 43830 days, 120 years of 365 plus 30 leap days, so the weekday formula is checked over
  // its whole range, including 2000, which is a leap year although it ends a century.
  for (sys_days day = sys_days{1980y / January / 1}; day <= sys_days{2099y / December / 31};
       day += days{1}) {
    const year_month_day ymd{day};
    DateRec date{static_cast<int16_t>(static_cast<int>(ymd.year())),
                 static_cast<uint8_t>(static_cast<unsigned>(ymd.month())),
                 static_cast<uint8_t>(static_cast<unsigned>(ymd.day())), 99};
    int days = 0;
    int status = -1;
    ValidateDate(date, days, status);
    ASSERT_EQ(status, kDateValid) << static_cast<int>(ymd.year());
    // c_encoding numbers the days from Sunday as 0 to Saturday as 6, the same as Weekday.
    ASSERT_EQ(date.Weekday, weekday{day}.c_encoding())
        << static_cast<int>(ymd.year()) << "-" << static_cast<unsigned>(ymd.month()) << "-"
        << static_cast<unsigned>(ymd.day());
    ASSERT_EQ(days, static_cast<unsigned>((ymd.year() / ymd.month() / last).day()));
  }
}

TEST(GetTodayTest, ReadsTheClock) {
  // The fourth value is the weekday, 6 for Saturday, which GetToday copies from the clock and does
  // not work out.
  StartTestPlatform(DateTime{1992, 2, 29, 6, 23, 59, 59, 0});
  DateRec today;
  GetToday(today);
  EXPECT_EQ(today.Year, 1992);
  EXPECT_EQ(today.Month, 2);
  EXPECT_EQ(today.Day, 29);
  EXPECT_EQ(today.Weekday, 6);
}

TEST(DatesEqualTest, ComparesYearMonthAndDayOnly) {
  // Only the weekday differs here; each line below changes one of day, month and year, so a field
  // left out of the comparison would show.
  EXPECT_TRUE(DatesEqual(DateRec{1989, 1, 5, 4}, DateRec{1989, 1, 5, 0}));
  EXPECT_FALSE(DatesEqual(DateRec{1989, 1, 5, 4}, DateRec{1989, 1, 6, 4}));
  EXPECT_FALSE(DatesEqual(DateRec{1989, 1, 5, 4}, DateRec{1989, 2, 5, 4}));
  EXPECT_FALSE(DatesEqual(DateRec{1989, 1, 5, 4}, DateRec{1990, 1, 5, 4}));
}

}  // namespace
}  // namespace tb
