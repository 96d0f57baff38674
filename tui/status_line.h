// The clock and the lock indicators on the status line, row 23 of the message area
// (message_area.h).
#pragma once

#include <string>

#include "data/date_rec.h"

namespace tb {

// Redraws the clock (when enabled) and the lock indicators where they changed.
void UpdateStatusLine();
// The clock as drawn at column 58 of row 23, such as "Sun 05/Jan/89  5:07pm".
std::string ClockText(const DateRec& today, int hour, int minute);

}  // namespace tb
