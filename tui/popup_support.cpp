/*
 * Carries the cursor across a pop-up; positions are window-relative, so save and restore need the
 * same current window.
 */
#include "tui/popup_support.h"

#include "tui/screen.h"

namespace tb {

SavedCursor SaveCursor() {
  ReadCursor();
  const ScreenState& s = Screen();
  return SavedCursor{s.CursorShape, s.WindowX, s.WindowY};
}

void RestoreCursor(const SavedCursor& saved) {
  GotoWindowXY(saved.WindowX, saved.WindowY);
  SetCursorShape(saved.Shape);
}

}  // namespace tb
