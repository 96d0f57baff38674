// The pop-up calendar in window 5, in which the user picks a date with the cursor keys. Both
// programs build its image at start-up (InitDates); the hot-key reader opens it with F9.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/date_rec.h"
#include "tui/screen_image.h"

namespace tb {

constexpr int16_t kCalendarWindow = 5;
constexpr int16_t kDateSelectionScreen = 1;
constexpr int kCalendarImageColumns = 30;
constexpr int kCalendarImageRows = 12;

struct CalendarState {
  ScreenImage CalendarImage;  // window 5 framed: 30 x 12 cells
  uint8_t FrameAttr = 0;
  uint8_t InnerAttr = 0;
};

// The one state of the calendar.
CalendarState& CalendarUnit();

// Places window 5's inner area at (column, row) to (column + 27, row + 9), in the window table's
// byte arithmetic, and builds the image in the two attributes.
void BuildCalendarImage(uint8_t frameAttr, uint8_t innerAttr, uint8_t column, uint8_t row);

// The calendar pop-up. Opens on `date` (on today's date when its Year is 0, or when it is no date
// the calendar can show: a year outside 1980 to 2099 or a month outside 1 to 12) and leaves in it
// the day chosen with Enter, its Weekday set; Esc gives back the date as it came. A non-empty
// title is shown as "Select " + title on the message area. The calendar stays within 1980 to
// 2099: a key that would leave those years changes nothing.
void SelectDate(DateRec& date, std::string_view title);

// Start-up of the unit: a fresh state, today's date (Dates().Today), and the image built in the
// plain colours at column 48, row 2.
void InitDates();

}  // namespace tb
