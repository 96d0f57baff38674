// Text, clears and scrolls in the current window of the screen layer (screen.h).
//
// Colour switch: inside any text written here, the byte 0 followed by one attribute byte makes
// that attribute `TextAttr` for the rest of the text and takes no cell.
#pragma once

#include <string_view>

namespace tb {

// Writes text at the library cursor, honouring colour switches; a text longer than the rest of
// the row goes on at the start of the next row. The hardware cursor follows; TextAttr is 7 after.
void WriteText(std::string_view text);
// WriteText at 1-based column and row of window 0, the cursor hidden meanwhile; the caller's
// window, cursor and cursor shape are left as they were.
void WriteTextOnScreen(int column, int row, std::string_view text);
// Blanks, in TextAttr, from the cursor to the right edge of the current window; the cursor stays.
void ClearToRowEnd();
// The current window scrolled up one row (the new bottom row blank in TextAttr).
void ScrollWindowUp();
// The current window blanked in TextAttr; the cursor to (1, 1).
void ClearWindow();

}  // namespace tb
