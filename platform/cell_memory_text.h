// The screen as plain text: what a headless full-screen program prints when it ends, and what a
// terminal leaves in its normal screen.
#pragma once

#include <string>

namespace tb {

// The 25 rows of the cell memory as UTF-8 lines, each with its trailing blanks trimmed and ending
// in '\n' (code 0 shows as a blank, like on the PC). With `dropBlankRowsAtEnd`, blank rows after
// the last row with text are left out (so that a terminal keeps more of the screen in view).
std::string ScreenAsText(bool dropBlankRowsAtEnd = false);

}  // namespace tb
