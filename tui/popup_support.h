// What the library's pop-ups share: a key read that always ends their loops, and the caller's
// cursor kept across a pop-up.
#pragma once

namespace tb {

// ReadKeyViaHook for a pop-up's key loop. With no key-read hook installed there is nothing to
// read with, and the key state is set to Esc, so that every pop-up closes instead of looping on
// the key it was opened with.
void ReadPopupKey();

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
