/*
 * Reads keys through GetKey until one is left for the caller, serving the hot keys met on the way.
 * An extended key goes first to ServeFunctionKey, whose Served value tells the loop to read again,
 * to return or to go on; a key that goes on may then turn from digit to arrow and move the current
 * window. The helpers work on the one key state from Keys(), changing it in place.
 */
#include "tui/hot_keys.h"

#include <algorithm>
#include <array>

#include "tui/calculator.h"
#include "tui/calendar.h"
#include "tui/help_viewer.h"
#include "tui/keys.h"
#include "tui/list_windows.h"
#include "tui/message_area.h"
#include "tui/printer_setup.h"
#include "tui/screen.h"
#include "tui/screen_titles.h"

namespace tb {
namespace {

// The pop-up windows the arrow keys move.
constexpr std::array<int16_t, 6> kMovableWindows = {kHelpWindow,     kCalculatorWindow,
                                                    kCalendarWindow, kGroupPaneWindow,
                                                    kItemPaneWindow, kSearchFormWindow};

bool IsArrow(uint8_t key) {
  return key == kKeyUp || key == kKeyDown || key == kKeyLeft || key == kKeyRight;
}

bool IsMovable(int16_t window) {
  return std::find(kMovableWindows.begin(), kMovableWindows.end(), window) != kMovableWindows.end();
}

// With Scroll Lock on, the digits of the numeric keypad's arrows are arrows.
void DigitsAsArrows(KeyState& k) {
  switch (k.LastKey) {
    case '8':
      k.LastKey = kKeyUp;
      break;
    case '2':
      k.LastKey = kKeyDown;
      break;
    case '4':
      k.LastKey = kKeyLeft;
      break;
    case '6':
      k.LastKey = kKeyRight;
      break;
    default:
      break;
  }
}

void HandBlankToCaller(KeyState& k) {
  k.LastKey = ' ';
  k.ExtendedKey = false;
  k.KeyIsDigit = false;
  k.KeyDigit = ' ' - '0';
  k.KeyUpper = ' ';
}

enum class Served { kNotAHotKey, kReadAgain, kReturnKey };

// A function key served (read again), or given back to the caller; other keys go on.
Served ServeFunctionKey(KeyState& k) {
  const int16_t screen = MessageArea().ScreenNo;
  switch (k.LastKey) {
    case kKeyF1:
      if (screen == 0) return Served::kReturnKey;
      ShowHelp();
      return Served::kReadAgain;
    case kKeyF10:
      if (CalculatorUnit().CalcActive) return Served::kReturnKey;
      Calculator();
      return Served::kReadAgain;
    case kKeyF9:
      if (screen == kDateSelectionScreen) return Served::kReturnKey;
      // The date chosen stays in WorkingDate, so the next F9 starts from it.
      SelectDate(HotKeyUnit().WorkingDate, "");
      return Served::kReadAgain;
    case kKeyShiftF1:
      if (screen == kPrinterSetupScreen) return Served::kReturnKey;
      PrinterSetupScreen();
      // ScreenNo is read again because `screen` holds the number from before the setup screen ran.
      if (MessageArea().ScreenNo != kPhoneDirectoryScreen) return Served::kReadAgain;
      HandBlankToCaller(k);
      return Served::kReturnKey;
    default:
      return Served::kNotAHotKey;
  }
}

}  // namespace

HotKeyState& HotKeyUnit() {
  static HotKeyState state;
  return state;
}

void ReadKeyWithHotKeys() {
  KeyState& k = Keys();
  for (;;) {
    GetKey();
    // A typed character can share its code with a function key (187 is also F1's), so the code
    // alone does not decide.
    if (k.ExtendedKey && !HelpUnit().HelpActive) {
      const Served served = ServeFunctionKey(k);
      if (served == Served::kReturnKey) return;
      if (served == Served::kReadAgain) continue;
    }
    // This must come before the arrow test, or '8' would never move a window; where the window
    // does not move, the caller gets the arrow, not the digit.
    if (k.ScrollLockOn) DigitsAsArrows(k);
    if (IsArrow(k.LastKey) && IsMovable(Screen().CurrentWindow)) {
      MoveWindowByArrow();
      continue;
    }
    return;
  }
}

}  // namespace tb
