#include "tui/popup_support.h"

#include "tui/keys.h"
#include "tui/screen.h"

namespace tb {

void ReadPopupKey() {
  KeyState& k = Keys();
  if (k.KeyReadHook != nullptr) {
    k.KeyReadHook();
    return;
  }
  k.LastKey = kKeyEsc;
  k.ExtendedKey = false;
  k.KeyIsDigit = false;
  k.KeyDigit = kKeyEsc - '0';
  k.KeyUpper = kKeyEsc;
}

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
