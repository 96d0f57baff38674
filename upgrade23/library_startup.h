// The start-up of the screen library's units, in the order upgrade23 runs them.
#pragma once

namespace tb {

// Screen, message area, keyboard, title box (the screen cleared, the box drawn), dates,
// printer, calculator, field editor, help, list windows, printer set-up and menus, each unit's
// state fresh. Today's date is read from the clock.
void StartScreenLibrary23();

}  // namespace tb
