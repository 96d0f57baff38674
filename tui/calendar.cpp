#include "tui/calendar.h"

#include <algorithm>
#include <string>

#include "tui/dates.h"
#include "tui/keys.h"
#include "tui/message_area.h"
#include "tui/numbers.h"
#include "tui/popup_support.h"
#include "tui/screen.h"
#include "tui/screen_areas.h"
#include "tui/screen_text.h"

namespace tb {
namespace {

constexpr int kCells = 42;  // 6 week rows of 7 days, Sunday first
constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2099;
constexpr int kDayRowOffset = 4;  // week row r is row r + 4 of the window

// Where the days of a month lie among the 42 cells: day 1 in cell FirstWeekday + 1.
struct MonthPage {
  int FirstWeekday = 0;
  int Length = 0;
};

bool CanShow(const DateRec& date) {
  return date.Year >= kFirstYear && date.Year <= kLastYear && date.Month >= 1 && date.Month <= 12;
}

bool HoldsDay(const MonthPage& page, int cell) {
  return cell > page.FirstWeekday && cell <= page.FirstWeekday + page.Length;
}

// Today's date, or the nearest date the calendar can show should the clock lie outside its years.
DateRec ShowableToday() {
  DateRec today = Dates().Today;
  if (!CanShow(today)) GetToday(today);
  today.Year = static_cast<int16_t>(std::clamp<int>(today.Year, kFirstYear, kLastYear));
  today.Month = static_cast<uint8_t>(std::clamp<int>(today.Month, 1, 12));
  return today;
}

MonthPage PageOf(const DateRec& date) {
  DateRec first{date.Year, date.Month, 1, 0};
  int length = 0;
  int status = 0;
  ValidateDate(first, length, status);
  return MonthPage{first.Weekday, length};
}

// Draws the month of `date` into window 5 (the current window) and cuts its Day to the month.
MonthPage DrawMonthPage(DateRec& date) {
  const MonthPage page = PageOf(date);
  date.Day = static_cast<uint8_t>(std::clamp<int>(date.Day, 1, page.Length));
  const std::string inner{'\0', static_cast<char>(CalendarUnit().InnerAttr)};
  GotoWindowXY(9, 1);
  WriteText(inner + std::string(MonthNames[date.Month - 1]) + " " + FormatInt(date.Year, '0', 4));
  for (int weekRow = 1; weekRow <= 6; ++weekRow) {
    std::string line;
    for (int k = 0; k < 7; ++k) {
      const int cell = (weekRow - 1) * 7 + k + 1;
      line += HoldsDay(page, cell)
                  ? FormatInt(static_cast<int16_t>(cell - page.FirstWeekday), ' ', 3)
                  : std::string(3, ' ');
      line += ' ';
    }
    GotoWindowXY(1, weekRow + kDayRowOffset);
    WriteText(inner + line);
  }
  return page;
}

// The key in LastKey with the day of `cell` highlighted meanwhile.
uint8_t ReadKeyOnCell(int cell) {
  const int column = ((cell - 1) % 7) * 4 + 2;
  const int row = (cell - 1) / 7 + kDayRowOffset + 1;
  GotoWindowXY(column, row);
  HighlightCells(MessageArea().FrameAttr, 2);
  // A pop-up opened by the key reader may highlight cells of its own.
  const HighlightSaveRec underCell = Screen().HighlightSave;
  ReadKeyInLoop();
  GotoWindowXY(column, row);
  Screen().HighlightSave = underCell;
  RestoreCells();
  return Keys().KeyUpper;
}

// The week-row jump of Ctrl+Right and Ctrl+Left: to the last cell of the cell's row, or from
// there to the last cell of the next or previous row; only onto a cell that holds a day.
void JumpToRowEnd(int& cell, const MonthPage& page, int rowStep) {
  const int rowEnd = (cell - 1) / 7 * 7 + 7;
  const int target = cell != rowEnd ? rowEnd : rowEnd + rowStep;
  if (target >= 1 && target <= kCells && HoldsDay(page, target)) cell = target;
}

enum class Outcome { kGoOn, kChosen, kCancelled };

// One key of the calendar: moves the cell or changes the month or year of `date`. A move out of
// the month's cells changes the month as the key asks; the caller then draws the new page.
Outcome ActOnKey(uint8_t key, DateRec& date, int& cell, const MonthPage& page) {
  switch (key) {
    case kKeyEnter:
      date.Weekday = static_cast<uint8_t>((cell - 1) % 7);
      return Outcome::kChosen;
    case kKeyEsc:
      return Outcome::kCancelled;
    case kKeyRight:
      cell = cell >= kCells ? 0 : cell + 1;
      if (!HoldsDay(page, cell)) {
        ++date.Month;
        date.Day = 1;
      }
      break;
    case kKeyLeft:
      --cell;
      if (!HoldsDay(page, cell)) {
        --date.Month;
        date.Day = 31;  // cut to the last day by the new page
      }
      break;
    case kKeyDown:
      cell += 7;
      if (cell > kCells) cell = 0;
      if (!HoldsDay(page, cell)) ++date.Month;
      break;
    case kKeyUp:
      cell -= 7;
      if (cell < 1) cell = 0;
      if (!HoldsDay(page, cell)) --date.Month;
      break;
    case kKeyPgDn:
      ++date.Month;
      break;
    case kKeyPgUp:
      --date.Month;
      break;
    case kKeyCtrlPgDn:
      ++date.Year;
      break;
    case kKeyCtrlPgUp:
      --date.Year;
      break;
    case kKeyCtrlHome:
      date.Month = 1;
      break;
    case kKeyCtrlEnd:
      date.Month = 12;
      break;
    case kKeyHome:
      cell = page.FirstWeekday + 1;
      break;
    case kKeyEnd:
      cell = page.FirstWeekday + page.Length;
      break;
    case kKeyCtrlRight:
      JumpToRowEnd(cell, page, 7);
      break;
    case kKeyCtrlLeft:
      JumpToRowEnd(cell, page, -7);
      break;
    default:
      break;
  }
  return Outcome::kGoOn;
}

// Month 0 is December of the year before, month 13 January of the year after.
void NormaliseMonth(DateRec& date) {
  if (date.Month == 0) {
    date.Month = 12;
    --date.Year;
  } else if (date.Month == 13) {
    date.Month = 1;
    ++date.Year;
  }
}

}  // namespace

CalendarState& CalendarUnit() {
  static CalendarState state;
  return state;
}

void BuildCalendarImage(uint8_t frameAttr, uint8_t innerAttr, uint8_t column, uint8_t row) {
  CalendarState& c = CalendarUnit();
  c.FrameAttr = frameAttr;
  c.InnerAttr = innerAttr;
  Screen().WindowTable[kCalendarWindow] =
      WindowRec{column, row, static_cast<uint8_t>(column + 27), static_cast<uint8_t>(row + 9)};

  ScreenImage& image = c.CalendarImage;
  image = MakeScreenImage(kCalendarImageColumns, kCalendarImageRows);
  std::string doubleLine;
  for (int i = 0; i < 28; ++i) doubleLine += "═";
  const std::string blankRow = "│" + std::string(28, ' ') + "│";
  SetImageRow(image, 0, "╒" + doubleLine + "╕");
  SetImageRow(image, 1, blankRow);
  SetImageRow(image, 2, "╞" + doubleLine + "╡");
  SetImageRow(image, 3, "│ Su  Mo  Tu  We  Th  Fr  Sa │");
  SetImageRow(image, 4, "╞" + doubleLine + "╡");
  for (int r = 5; r <= 10; ++r) SetImageRow(image, r, blankRow);
  SetImageRow(image, 11, "╘" + doubleLine + "╛");
  ColourImage(image, [&](int x, int y, uint8_t) {
    const bool frame = y == 0 || y == 2 || y == 4 || y == 11 || x == 0 || x == image.Columns - 1;
    return frame ? frameAttr : innerAttr;
  });
}

void SelectDate(DateRec& date, std::string_view title) {
  CalendarState& c = CalendarUnit();
  const DateRec remembered = date;
  PushScreen(kDateSelectionScreen);
  if (date.Year == 0 || !CanShow(date)) date = ShowableToday();
  const SavedCursor cursor = SaveCursor();
  SetCursorShape(0);
  const HighlightSaveRec highlightSave = Screen().HighlightSave;
  SwapImage(c.CalendarImage, kCalendarWindow, true);
  PushWindow(kCalendarWindow);
  if (!title.empty()) ShowMessage("", MessageArea().NormalEsc + "Select " + std::string(title));

  MonthPage page = DrawMonthPage(date);
  int cell = date.Day + page.FirstWeekday;
  Outcome outcome = Outcome::kGoOn;
  while (outcome == Outcome::kGoOn) {
    date.Day = static_cast<uint8_t>(cell - page.FirstWeekday);
    const DateRec before = date;
    const int cellBefore = cell;
    outcome = ActOnKey(ReadKeyOnCell(cell), date, cell, page);
    if (outcome != Outcome::kGoOn) break;
    if (date.Month == before.Month && date.Year == before.Year && HoldsDay(page, cell)) continue;
    NormaliseMonth(date);
    if (!CanShow(date)) {
      date = before;
      cell = cellBefore;
      continue;
    }
    page = DrawMonthPage(date);
    cell = date.Day + page.FirstWeekday;
  }
  if (outcome == Outcome::kCancelled) date = remembered;

  SwapImage(c.CalendarImage, kCalendarWindow, true);
  Screen().HighlightSave = highlightSave;
  PopScreen();
  PopWindow();
  RestoreCursor(cursor);
}

void InitDates() {
  CalendarUnit() = CalendarState{};
  GetToday(Dates().Today);
  BuildCalendarImage(0x70, 0x07, 48, 2);
}

}  // namespace tb
