#include "platform/console.h"

#include <algorithm>

#include "platform/cell_memory.h"
#include "platform/console_line_stream.h"
#include "platform/host_backend.h"

namespace tb {
namespace {

// The window in 0-based screen coordinates, inclusive. The console's cursor is the hardware
// cursor, as on the PC, so that the screen library and the console agree where it is.
struct ConsoleState {
  int left = 0;
  int top = 0;
  int right = kScreenColumns - 1;
  int bottom = kScreenRows - 1;
  uint8_t attribute = 7;
  ConsoleLineStream lines;
};

ConsoleState console;

ConsoleState& State() { return console; }

// A progress counter whose cells are put off (ConsoleShowProgress): its text from the window's
// left edge and blanks up to its right edge, on one row.
struct PendingProgress {
  bool active = false;
  int row = 0;
  int left = 0;
  int right = 0;
  uint8_t attribute = 7;
  int length = 0;
  char text[kScreenColumns] = {};
};

PendingProgress pendingProgress;

void WriteProgressCells() {
  PendingProgress& p = pendingProgress;
  if (!p.active) return;
  p.active = false;
  WriteCharacters(p.left, p.row, p.text, p.length, p.attribute);
  FillCells(p.left + p.length, p.row, p.right - p.left - p.length + 1, Cell{' ', p.attribute});
}

constexpr auto kToBackend = [](std::string_view utf8) { ActiveBackend().ConsoleOutput(utf8); };

ConsoleLineStream::Sink Sink() { return ConsoleLineStream::Sink(kToBackend); }

// The cursor, moved into the window when something else left it outside.
void CursorInWindow(const ConsoleState& s, int& column, int& row) {
  GetHardwareCursor(column, row);
  column = std::clamp(column, s.left, s.right);
  row = std::clamp(row, s.top, s.bottom);
}

void LineFeed(const ConsoleState& s, int& row) {
  if (row < s.bottom) {
    ++row;
  } else {
    FirmwareScrollUp(s.left, s.top, s.right, s.bottom, 1, s.attribute);
  }
}

}  // namespace

void ConsoleWindow(int left, int top, int right, int bottom) {
  left = std::clamp(left, 1, kScreenColumns);
  right = std::clamp(right, 1, kScreenColumns);
  top = std::clamp(top, 1, kScreenRows);
  bottom = std::clamp(bottom, 1, kScreenRows);
  if (left > right || top > bottom) return;
  ConsoleState& s = State();
  s.lines.BreakLine(Sink());
  s.left = left - 1;
  s.top = top - 1;
  s.right = right - 1;
  s.bottom = bottom - 1;
  SetHardwareCursor(s.left, s.top);
}

void ConsoleGotoXY(int x, int y) {
  ConsoleState& s = State();
  if (x < 1 || y < 1 || x > s.right - s.left + 1 || y > s.bottom - s.top + 1) return;
  s.lines.BreakLine(Sink());
  SetHardwareCursor(s.left + x - 1, s.top + y - 1);
}

int ConsoleWhereX() {
  const ConsoleState& s = State();
  int column = 0, row = 0;
  CursorInWindow(s, column, row);
  return column - s.left + 1;
}

int ConsoleWhereY() {
  const ConsoleState& s = State();
  int column = 0, row = 0;
  CursorInWindow(s, column, row);
  return row - s.top + 1;
}

void ConsoleSetAttr(uint8_t attribute) { State().attribute = attribute; }

uint8_t ConsoleAttr() { return State().attribute; }

void ConsoleWrite(std::string_view text) {
  ConsoleState& s = State();
  int column = 0, row = 0;
  CursorInWindow(s, column, row);
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (IsConsoleControl(c)) {
      if (c == '\r') {
        column = s.left;
      } else if (c == '\n') {
        LineFeed(s, row);
      } else if (c == '\b' && column > s.left) {
        --column;
      }
      s.lines.WriteControl(c, Sink());
      ++i;
      continue;
    }
    // The characters up to the next control character or the window's right edge go into the
    // row at once; past the edge the text wraps to the next row.
    const size_t room = static_cast<size_t>(s.right - column + 1);
    const std::string_view shown = text.substr(i, ShownRunLength(text.substr(i, room)));
    WriteCharacters(column, row, shown.data(), static_cast<int>(shown.size()), s.attribute);
    s.lines.WriteShown(shown, Sink());
    column += static_cast<int>(shown.size());
    if (column > s.right) {
      column = s.left;
      LineFeed(s, row);
    }
    i += shown.size();
  }
  SetHardwareCursor(column, row);
}

void ConsoleWriteLine(std::string_view text) {
  ConsoleWrite(text);
  ConsoleWrite("\r\n");
}

void ConsoleShowProgress(std::string_view text) {
  ConsoleState& s = State();
  const int width = s.right - s.left + 1;
  if (text.size() >= static_cast<size_t>(width) || ShownRunLength(text) != text.size()) {
    // It would wrap, or it moves the cursor itself: written as it comes.
    ConsoleWrite("\r");
    ConsoleWrite(text);
    ConsoleClearToEndOfLine();
    return;
  }
  int column = 0, row = 0;
  CursorInWindow(s, column, row);
  s.lines.WriteControl('\r', Sink());
  s.lines.WriteShown(text, Sink());
  PendingProgress& p = pendingProgress;
  if (p.active &&
      (p.row != row || p.left != s.left || p.right != s.right || p.attribute != s.attribute)) {
    ApplyPendingCells();
  }
  p.row = row;
  p.left = s.left;
  p.right = s.right;
  p.attribute = s.attribute;
  p.length = static_cast<int>(text.size());
  std::copy(text.begin(), text.end(), p.text);
  p.active = true;
  SetHardwareCursor(s.left + p.length, row);
  DeferCellWrites(WriteProgressCells, static_cast<uint32_t>(width));
}

void ConsoleClearToEndOfLine() {
  const ConsoleState& s = State();
  int column = 0, row = 0;
  CursorInWindow(s, column, row);
  FillCells(column, row, s.right - column + 1, Cell{' ', s.attribute});
}

void ConsoleDeleteLine() {
  const ConsoleState& s = State();
  int column = 0, row = 0;
  CursorInWindow(s, column, row);
  FirmwareScrollUp(s.left, row, s.right, s.bottom, 1, s.attribute);
}

void ConsoleClearWindow() {
  ConsoleState& s = State();
  s.lines.BreakLine(Sink());
  FirmwareScrollUp(s.left, s.top, s.right, s.bottom, 0, s.attribute);
  SetHardwareCursor(s.left, s.top);
}

void ResetConsoleState() {
  ApplyPendingCells();
  ConsoleState& s = State();
  s.left = 0;
  s.top = 0;
  s.right = kScreenColumns - 1;
  s.bottom = kScreenRows - 1;
  s.attribute = 7;
  s.lines.Reset();
}

void FlushConsoleLineBeforeKeyWait() { State().lines.ShowPartialLine(Sink()); }

void FinishConsoleOutput() { State().lines.BreakLine(Sink()); }

}  // namespace tb
