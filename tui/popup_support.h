// The caller's cursor, kept across one of the library's pop-ups.
#pragma once

namespace tb {

// The caller's cursor: its shape and its position in the caller's window.
struct SavedCursor {
  int Shape = 1;
  int WindowX = 1;
  int WindowY = 1;
};
// Reads the hardware cursor in the current window and remembers it with the shape.
SavedCursor SaveCursor();
// Puts the cursor back in the current window (the caller's again) and restores its shape.
void RestoreCursor(const SavedCursor& saved);

}  // namespace tb
