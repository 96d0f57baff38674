// Text, clears and scrolls in the current window.
#include "platform/screen.h"
#include "tui/cell_offsets.h"
#include "tui/screen.h"

namespace tb {
namespace {

// One character at the library cursor, straight into the cell memory.
void PutDirect(ScreenState& s, uint8_t character) {
  const long offset = CellOffset(s.CursorCol, s.CursorRow);
  PutCellByte(offset, character);
  PutCellByte(offset + 1, s.TextAttr);
}

// One character through the firmware at the hardware cursor, which then moves one column on.
void PutThroughFirmware(ScreenState& s, uint8_t character) {
  FirmwareWriteCharAttr(character, s.TextAttr);
  int column = 0;
  int row = 0;
  GetHardwareCursor(column, row);
  SetHardwareCursor(column + 1, row);
}

}  // namespace

void WriteText(std::string_view text) {
  ScreenState& s = Screen();
  const bool direct = s.Copy == LibraryCopy::kUpgrade23 || s.DirectVideo;
  if (!direct) SetHardwareCursor(s.CursorCol, s.CursorRow);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto character = static_cast<uint8_t>(text[i]);
    if (character == 0) {
      if (i + 1 == text.size()) break;
      s.TextAttr = static_cast<uint8_t>(text[++i]);
      continue;
    }
    if (direct) {
      PutDirect(s, character);
    } else {
      PutThroughFirmware(s, character);
    }
    ++s.CursorCol;
    ++s.WindowX;
  }
  SetHardwareCursor(s.CursorCol, s.CursorRow);
  s.TextAttr = 7;
}

void WriteTextOnScreen(int column, int row, std::string_view text) {
  ScreenState& s = Screen();
  const ScreenState saved = s;
  int hardwareColumn = 0;
  int hardwareRow = 0;
  GetHardwareCursor(hardwareColumn, hardwareRow);
  SetCursorShape(0);
  const int16_t window = SelectWindow(kWholeScreenWindow);
  GotoWindowXY(column, row);
  WriteText(text);
  SelectWindow(window);
  s.CursorCol = saved.CursorCol;
  s.CursorRow = saved.CursorRow;
  s.WindowX = saved.WindowX;
  s.WindowY = saved.WindowY;
  s.TextAttr = saved.TextAttr;
  SetHardwareCursor(hardwareColumn, hardwareRow);
  SetCursorShape(saved.CursorShape);
}

void ClearToRowEnd() {
  const ScreenState& s = Screen();
  const int count = CurrentWindowRec().Right - s.CursorCol;
  if (count < 1 || count > kScreenColumns) return;
  const long start = CellOffset(s.CursorCol, s.CursorRow);
  for (int i = 0; i < count; ++i) {
    PutCellByte(start + 2L * i, ' ');
    PutCellByte(start + 2L * i + 1, s.TextAttr);
  }
}

namespace {

// The firmware's scroll of the current window's rectangle; a rectangle with its corners the wrong
// way round is left alone.
void ScrollCurrentWindow(int lines) {
  const WindowRec& w = CurrentWindowRec();
  if (w.Left > w.Right || w.Top > w.Bottom) return;
  FirmwareScrollUp(w.Left - 1, w.Top - 1, w.Right - 1, w.Bottom - 1, lines, Screen().TextAttr);
}

}  // namespace

void ScrollWindowUp() { ScrollCurrentWindow(1); }

void ClearWindow() {
  ScrollCurrentWindow(0);
  GotoWindowXY(1, 1);
}

}  // namespace tb
