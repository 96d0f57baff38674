// Reading a key with the library's hot keys served on the way: F1 help, F9 date selection, F10
// the calculator, Shift+F1 printer setup, and the arrow keys (with Scroll Lock on, also the
// digits 8, 2, 4 and 6) moving the pop-up window that is current.
#pragma once

#include "data/date_rec.h"

namespace tb {

struct HotKeyState {
  DateRec WorkingDate;  // the date F9 selects; empty until set, so the calendar opens on today
};

// The one state of the hot-key reader.
HotKeyState& HotKeyUnit();

// Reads keys with GetKey until one is for the caller, and leaves it in the key state. While the
// help viewer is open no function key is served. F1 on screen 0, F9 on the date selection
// screen, F10 with the calculator open and Shift+F1 on the printer setup screen are returned;
// after printer setup opened from the phone directory screen the caller is handed a blank.
void ReadKeyWithHotKeys();

}  // namespace tb
