/*
 * Keeps the single ScreenState that the screen library works on: the window table, the current
 * window with its stack, the cursor and the cursor shapes. InitScreen must run first, since it
 * fills the table and shapes that the other functions read. Changing the window recomputes
 * WindowWidth and WindowHeight but leaves the cursor alone, so WindowX and WindowY still refer to
 * the earlier window until GotoWindowXY or ReadCursor runs.
 */
#include "tui/screen.h"

#include <algorithm>

#include "platform/cell_memory.h"
#include "platform/speaker.h"

namespace tb {
namespace {

bool IsWindowNumber(int16_t n) { return n >= 0 && n < kWindowCount; }

void SetSizeFrom(const WindowRec& w) {
  ScreenState& s = Screen();
  // The corners are bytes widened to int, so reversed ones give a negative size, clamped to 0: Top
  // 20 and Bottom 5 give -14.
  s.WindowHeight = std::max(0, w.Bottom - w.Top + 1);
  s.WindowWidth = std::max(0, w.Right - w.Left + 1);
}

void ResetWindowTable(ScreenState& s) {
  s.WindowTable.fill(WindowRec{1, 1, 80, 25});
  s.WindowTable[kMessageWindow] = WindowRec{1, 24, 80, 25};
  s.WindowTable[kWorkWindow] = WindowRec{1, 1, 80, 22};
  s.WindowTable[kLowerWorkWindow] = WindowRec{1, 3, 80, 22};
}

// Which display the firmware reports, and what follows from it. The host has no first-generation
// colour adapter, so SnowCheck stays false unless a configuration file sets it.
void DetectDisplay(ScreenState& s) {
  s.AdapterKind = DetectAdapterKind();
  const bool mono = s.AdapterKind == 0;
  s.SnowCheck = s.AdapterKind == 1;
  s.CursorShapes[0] = {0x20, 0x00};
  s.CursorShapes[1] = mono ? CursorShapeRec{12, 13} : CursorShapeRec{6, 7};
  s.CursorShapes[2] = mono ? CursorShapeRec{7, 13} : CursorShapeRec{4, 7};
}

}  // namespace

ScreenState& Screen() {
  static ScreenState state;
  return state;
}

void InitScreen(LibraryCopy copy) {
  ScreenState& s = Screen();
  // Wipes every field, so Copy and the tables can only be set after it.
  s = ScreenState{};
  s.Copy = copy;
  ResetWindowTable(s);
  SetSizeFrom(s.WindowTable[0]);
  DetectDisplay(s);
  s.DirectVideo = true;
  SetCursorShape(1);
}

void SetCursorShape(int n) {
  if (n < 0 || n > 2) return;
  ScreenState& s = Screen();
  SetCursorScanLines(s.CursorShapes[n].Start, s.CursorShapes[n].End);
  s.CursorShape = n;
}

const WindowRec& CurrentWindowRec() {
  const ScreenState& s = Screen();
  return s.WindowTable[IsWindowNumber(s.CurrentWindow) ? s.CurrentWindow : 0];
}

void GotoWindowXY(int x, int y) {
  ScreenState& s = Screen();
  const WindowRec& w = CurrentWindowRec();
  // Window corners and x, y both count from 1 and the screen from 0, hence the 2: x 3 in a window
  // with Left 1 is column 2.
  s.CursorCol = w.Left + x - 2;
  s.CursorRow = w.Top + y - 2;
  SetHardwareCursor(s.CursorCol, s.CursorRow);
  s.WindowX = x;
  s.WindowY = y;
}

void ReadCursor() {
  ScreenState& s = Screen();
  GetHardwareCursor(s.CursorCol, s.CursorRow);
  const WindowRec& w = CurrentWindowRec();
  s.WindowX = s.CursorCol - w.Left + 2;
  s.WindowY = s.CursorRow - w.Top + 2;
}

void PushWindow(int16_t n) {
  ScreenState& s = Screen();
  if (s.WindowStackTop < kWindowStackSize - 1 && IsWindowNumber(n)) {
    // The increment comes first, so a push never writes slot 0; it keeps the 0 set by InitScreen
    // and is what PopWindow returns to at the bottom.
    ++s.WindowStackTop;
    s.WindowStack[s.WindowStackTop] = s.CurrentWindow;
    s.CurrentWindow = n;
  }
  SetSizeFrom(CurrentWindowRec());
}

void PopWindow() {
  ScreenState& s = Screen();
  s.CurrentWindow = s.WindowStack[s.WindowStackTop];
  if (s.WindowStackTop > 0) --s.WindowStackTop;
  SetSizeFrom(CurrentWindowRec());
}

void WindowSize(int16_t n) {
  if (IsWindowNumber(n)) SetSizeFrom(Screen().WindowTable[n]);
}

int16_t SelectWindow(int16_t n) {
  ScreenState& s = Screen();
  const int16_t previous = s.CurrentWindow;
  if (IsWindowNumber(n)) s.CurrentWindow = n;
  SetSizeFrom(CurrentWindowRec());
  return previous;
}

void Beep(uint32_t frequencyHz, uint32_t durationMs) { Tone(frequencyHz, durationMs); }

}  // namespace tb
