/*
 * Drives the pop-up calendar with queued key presses and checks the date it leaves behind, its
 * weekday and what was drawn. Select queues the keys, runs SelectDate on its own copy of the date
 * until Enter or Esc ends it, and returns that copy. The key hook and the recorded screens are
 * shared by the tests, so SetUp puts them back before each one. Expected dates are written out by
 * hand, while the navigation test takes the expected weekday from ValidateDate.
 */
#include "tui/calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/dates.h"
#include "tui/message_area.h"
#include "tui/popup_test_support.h"
#include "tui/screen.h"
#include "tui/screen_titles.h"

namespace tb {
namespace {

class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartScreenLibraryForTest();  // the clock reads Thursday 5 January 1989
    InitDates();
    BuildScreenTitles();
    // Tests below swap this hook for nullptr or SnapshotThenGetKey, so it has to be set again for
    // each test.
    Keys().KeyReadHook = GetKey;
    // The drawing test counts the recorded screens and picks them by index, so leftovers would
    // shift them.
    SeenScreens().clear();
  }

  // Opens the calendar on `date`, presses the keys, and gives back what it left in the date.
  static DateRec Select(DateRec date, const std::vector<uint8_t>& keys) {
    // The keys must be waiting before SelectDate starts, since it reads them itself; while a hook
    // is set, the list has to end in Enter or Esc.
    PushKeyCodes(keys);
    SelectDate(date, "");
    return date;
  }
};

DateRec Date(int year, int month, int day) {
  return DateRec{static_cast<int16_t>(year), static_cast<uint8_t>(month), static_cast<uint8_t>(day),
                 0};
}

TEST_F(CalendarTest, StartUpBuildsTheImageAndPlacesWindowFive) {
  const WindowRec& w = Screen().WindowTable[kCalendarWindow];
  // The edges are inclusive: 48 to 75 is 28 columns, seven days of four cells, and 2 to 11 is ten
  // rows.
  EXPECT_EQ((std::vector<int>{w.Left, w.Top, w.Right, w.Bottom}),
            (std::vector<int>{48, 2, 75, 11}));
  EXPECT_EQ(Dates().Today.Year, 1989);
  EXPECT_EQ(Dates().Today.Weekday, 4);

  BuildCalendarImage(0x47, 0x17, 10, 3);
  const ScreenImage& image = CalendarUnit().CalendarImage;
  // The frame adds one cell on each side of the 28 by 10 window, and a cell takes two bytes,
  // character and attribute. The test stops here on a mismatch because the reads below index into
  // these cells.
  ASSERT_EQ(image.Cells.size(), 30u * 12u * 2u);
  auto row = [&](int y) {
    std::string text;
    for (int x = 0; x < image.Columns; ++x) text += static_cast<char>(ImageCharacter(image, x, y));
    return text;
  };
  const std::string line(28, '\xCD');
  EXPECT_EQ(row(0), "\xD5" + line + "\xB8");
  EXPECT_EQ(row(2), "\xC6" + line + "\xB5");
  EXPECT_EQ(row(3), "\xB3 Su  Mo  Tu  We  Th  Fr  Sa \xB3");
  // The week rows are blank in the image; the day numbers appear only once a month is drawn.
  EXPECT_EQ(row(7), "\xB3" + std::string(28, ' ') + "\xB3");
  EXPECT_EQ(row(11), "\xD4" + line + "\xBE");
  EXPECT_EQ(ImageAttribute(image, 5, 0), 0x47);
  // Row 4, between the weekday names and the weeks, has the frame's colour inside the frame as
  // well.
  EXPECT_EQ(ImageAttribute(image, 5, 4), 0x47);
  EXPECT_EQ(ImageAttribute(image, 0, 3), 0x47);
  EXPECT_EQ(ImageAttribute(image, 29, 8), 0x47);
  EXPECT_EQ(ImageAttribute(image, 2, 3), 0x17);
  EXPECT_EQ(ImageAttribute(image, 1, 10), 0x17);
  // The last two arguments are the window's left column and top row: 10 + 28 - 1 = 37 and 3 + 10 -
  // 1 = 12.
  EXPECT_EQ(Screen().WindowTable[kCalendarWindow].Right, 37);
  EXPECT_EQ(Screen().WindowTable[kCalendarWindow].Bottom, 12);
}

// `keys` leaves out the closing Enter, which the loop adds; the weekday in `chosen` is not used.
struct NavigationCase {
  const char* what;
  DateRec start;
  std::vector<uint8_t> keys;
  DateRec chosen;
};

TEST_F(CalendarTest, KeysMoveAcrossMonthAndYearEnds) {
  // Up and Down move seven days inside a month, but across its edge they change the month and keep
  // the day: 28 January goes to 28 February, not to 4 February. A move out of 1980 to 2099 leaves
  // the date as it was. Ctrl+Left goes up a row only from a row's end.
  const std::vector<NavigationCase> cases = {
      {"Left off the 1st of March of a leap year", Date(1992, 3, 1), {kKeyLeft}, Date(1992, 2, 29)},
      {"Left off the 1st of January", Date(1992, 1, 1), {kKeyLeft}, Date(1991, 12, 31)},
      {"Right off the end of the year", Date(1991, 12, 31), {kKeyRight}, Date(1992, 1, 1)},
      {"Right within the month", Date(1991, 12, 30), {kKeyRight}, Date(1991, 12, 31)},
      {"Down out of January keeps the day", Date(1992, 1, 28), {kKeyDown}, Date(1992, 2, 28)},
      {"Down within the month", Date(1992, 1, 3), {kKeyDown}, Date(1992, 1, 10)},
      {"Up out of January", Date(1992, 1, 3), {kKeyUp}, Date(1991, 12, 3)},
      {"PgDn cuts the day to the month", Date(1990, 1, 31), {kKeyPgDn}, Date(1990, 2, 28)},
      {"PgUp into the year before", Date(1990, 1, 15), {kKeyPgUp}, Date(1989, 12, 15)},
      {"Ctrl+PgDn from a leap day", Date(1992, 2, 29), {kKeyCtrlPgDn}, Date(1993, 2, 28)},
      {"Ctrl+PgUp", Date(1990, 5, 10), {kKeyCtrlPgUp}, Date(1989, 5, 10)},
      {"Ctrl+Home to January", Date(1990, 5, 10), {kKeyCtrlHome}, Date(1990, 1, 10)},
      {"Ctrl+End to December", Date(1990, 5, 10), {kKeyCtrlEnd}, Date(1990, 12, 10)},
      {"End and Home", Date(1992, 2, 15), {kKeyEnd}, Date(1992, 2, 29)},
      {"Home", Date(1992, 2, 15), {kKeyHome}, Date(1992, 2, 1)},
      // February 1992 starts on a Saturday: the 5th is in the second week row, which ends on
      // the 8th; the row after ends on the 15th.
      {"Ctrl+Right to the row's end", Date(1992, 2, 5), {kKeyCtrlRight}, Date(1992, 2, 8)},
      {"Ctrl+Right twice", Date(1992, 2, 5), {kKeyCtrlRight, kKeyCtrlRight}, Date(1992, 2, 15)},
      {"Ctrl+Left from the row's end", Date(1992, 2, 15), {kKeyCtrlLeft}, Date(1992, 2, 8)},
      {"Ctrl+Left within a row goes to its end",
       Date(1992, 2, 12),
       {kKeyCtrlLeft},
       Date(1992, 2, 15)},
      {"Ctrl+Right onto no day stays", Date(1992, 2, 29), {kKeyCtrlRight}, Date(1992, 2, 29)},
      {"Ctrl+Left above the first row stays", Date(1992, 2, 1), {kKeyCtrlLeft}, Date(1992, 2, 1)},
      {"other keys change nothing", Date(1992, 2, 12), {'x', kKeyF1}, Date(1992, 2, 12)},
      {"nothing before 1980",
       Date(1980, 1, 1),
       {kKeyLeft, kKeyCtrlPgUp, kKeyUp, kKeyPgUp},
       Date(1980, 1, 1)},
      {"nothing after 2099",
       Date(2099, 12, 31),
       {kKeyRight, kKeyCtrlPgDn, kKeyDown},
       Date(2099, 12, 31)},
  };
  for (const NavigationCase& c : cases) {
    std::vector<uint8_t> keys = c.keys;
    keys.push_back(kKeyEnter);
    const DateRec chosen = Select(c.start, keys);
    EXPECT_EQ(FormatDate(chosen, 2), FormatDate(c.chosen, 2)) << c.what;
    // FormatDate shows two digits of the year, so 1999 and 2099 would look alike without this
    // check.
    EXPECT_EQ(chosen.Year, c.chosen.Year) << c.what;
    int length = 0;
    int status = 0;
    DateRec expected = c.chosen;
    // Fills in the weekday to expect: for 29 February 1992 that is 6, a Saturday.
    ValidateDate(expected, length, status);
    EXPECT_EQ(chosen.Weekday, expected.Weekday) << c.what;
    // A key left over means the calendar closed too early, and the next case would read it.
    EXPECT_EQ(PendingTestKeys(), 0u) << c.what;
  }
}

TEST_F(CalendarTest, EscGivesBackTheDateItWasOpenedWith) {
  DateRec date = Date(1990, 6, 17);
  // 17 June 1990 is a Sunday, weekday 0, so getting 3 back shows that Esc does not work the
  // weekday out again.
  date.Weekday = 3;  // kept as it came, wrong or not
  const DateRec chosen = Select(date, {kKeyPgDn, kKeyRight, kKeyEsc});
  EXPECT_EQ(FormatDate(chosen, 2), "17/Jun/90");
  EXPECT_EQ(chosen.Weekday, 3);

  // The calendar opens on today for an empty date, yet Esc must give back year 0 and not 1989.
  EXPECT_EQ(Select(DateRec{}, {kKeyRight, kKeyEsc}).Year, 0);
  // Without a key-read hook the calendar closes as on Esc.
  Keys().KeyReadHook = nullptr;
  EXPECT_EQ(FormatDate(Select(date, {}), 2), "17/Jun/90");
}

TEST_F(CalendarTest, ADateWithoutYearOrOutOfRangeOpensOnToday) {
  // The first two fail on the year, the third on the month.
  for (const DateRec& start : {DateRec{}, Date(1975, 3, 3), Date(1990, 13, 1)}) {
    const DateRec chosen = Select(start, {kKeyEnter});
    EXPECT_EQ(FormatDate(chosen, 2), "05/Jan/89");
    EXPECT_EQ(chosen.Weekday, 4);
  }
}

TEST_F(CalendarTest, DrawsTheMonthHighlightsTheDayAndRestoresTheScreen) {
  BuildCalendarImage(0x47, 0x17, 48, 2);
  SetUIColours(0x03, 0x0C, 0x04, 0x8F, 0x02, 0x05, 0x70, 0x74, false);
  // Window, cursor position and cursor shape are set here so that the checks at the end can tell
  // whether they came back.
  PushWindow(kWorkWindow);
  GotoWindowXY(7, 9);
  SetCursorShape(2);
  const std::string before = CellMemory();
  // This hook records the screen before it hands over a key, so two keys give two screens: January
  // ahead of PgDn and February ahead of Enter.
  Keys().KeyReadHook = SnapshotThenGetKey;
  DateRec date = Date(1989, 1, 5);
  PushKeyCodes({kKeyPgDn, kKeyEnter});
  SelectDate(date, "Date");

  ASSERT_EQ(SeenScreens().size(), 2u);
  const std::string& january = SeenScreens()[0];
  EXPECT_EQ(SeenRow(january, 1, 47, 76), "\xD5" + std::string(28, '\xCD') + "\xB8");
  // The month name is padded to nine characters, so the year starts in column 56 + 10 = 66
  // whatever the month.
  EXPECT_EQ(SeenRow(january, 2, 48, 75), "        January   1989      ");
  EXPECT_EQ(SeenAttr(january, 56, 2), 0x17);
  EXPECT_EQ(SeenRow(january, 4, 48, 75), " Su  Mo  Tu  We  Th  Fr  Sa ");
  EXPECT_EQ(SeenRow(january, 6, 48, 75), "  1   2   3   4   5   6   7 ");
  EXPECT_EQ(SeenRow(january, 10, 48, 75), " 29  30  31                 ");
  // The sixth week row is needed when a month of 31 days starts on a Friday or Saturday; here it
  // must be blank.
  EXPECT_EQ(SeenRow(january, 11, 48, 75), std::string(28, ' '));
  EXPECT_EQ(SeenAttr(january, 48, 6), 0x17);
  // The 5th, a Thursday: its two digits in the frame colour of the message area.
  EXPECT_EQ(SeenAttr(january, 64, 6), 0x17);
  // A day's cell starts at 48 + 4 * weekday, here 48 + 16 = 64, and its digits take the two middle
  // columns.
  EXPECT_EQ(SeenAttr(january, 65, 6), 0x70);
  EXPECT_EQ(SeenAttr(january, 66, 6), 0x70);
  EXPECT_EQ(SeenAttr(january, 67, 6), 0x17);
  EXPECT_EQ(SeenRow(january, 25, 1, 11), "Select Date");
  EXPECT_EQ(SeenRow(january, 23, 2, 16), "  SELECT DATE  ");

  // February 1989 starts on a Wednesday.
  const std::string& february = SeenScreens()[1];
  EXPECT_EQ(SeenRow(february, 2, 56, 69), "February  1989");
  EXPECT_EQ(SeenRow(february, 6, 48, 75), "              1   2   3   4 ");
  EXPECT_EQ(SeenRow(february, 10, 48, 75), " 26  27  28                 ");
  // January's highlight was in this cell and must be gone after the redraw.
  EXPECT_EQ(SeenAttr(february, 65, 6), 0x17);
  EXPECT_EQ(SeenAttr(february, 49, 7), 0x70);  // the 5th again, a Sunday now
  EXPECT_EQ(SeenAttr(february, 50, 7), 0x70);
  EXPECT_EQ(SeenAttr(february, 51, 7), 0x17);

  EXPECT_EQ(FormatDate(date, 2), "05/Feb/89");
  // Everything but the message rows is as it was; the caller's window and cursor come back.
  const std::string after = CellMemory();
  // A row is 80 cells of two bytes, so this compares rows 1 to 22.
  EXPECT_EQ(after.substr(0, 22 * 160), before.substr(0, 22 * 160));
  EXPECT_EQ(Screen().CurrentWindow, kWorkWindow);
  EXPECT_EQ(Screen().WindowX, 7);
  EXPECT_EQ(Screen().WindowY, 9);
  EXPECT_EQ(Screen().CursorShape, 2);
  EXPECT_EQ(MessageArea().ScreenNo, 0);
}

}  // namespace
}  // namespace tb
