#include "platform/console.h"

#include <algorithm>

#include "platform/cell_memory.h"
#include "platform/console_journal.h"
#include "platform/console_line_stream.h"
#include "platform/host_backend.h"

namespace tb {
namespace {

// The window in 0-based screen coordinates, inclusive. The console's cursor is the hardware
// cursor, as on the PC, so that the screen library and the console agree where it is. The cells
// of its output go through the journal (console_journal.h).
struct ConsoleState {
  ConsoleRect window;
  uint8_t attribute = 7;
  ConsoleLineStream lines;
};

ConsoleState console;

ConsoleState& State() { return console; }

constexpr auto kToBackend = [](std::string_view utf8) { ActiveBackend().ConsoleOutput(utf8); };

ConsoleLineStream::Sink Sink() { return ConsoleLineStream::Sink(kToBackend); }

// The cursor, moved into the window when something else left it outside.
void CursorInWindow(const ConsoleState& s, int& column, int& row) {
  GetHardwareCursor(column, row);
  column = std::clamp(column, s.window.left, s.window.right);
  row = std::clamp(row, s.window.top, s.window.bottom);
}

// The cursor in the window, for an operation on the window's cells.
void BeginCellOperation(const ConsoleState& s, int& column, int& row) {
  CursorInWindow(s, column, row);
  JournalWindow(s.window);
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
  s.window = ConsoleRect{left - 1, top - 1, right - 1, bottom - 1};
  SetHardwareCursor(s.window.left, s.window.top);
}

void ConsoleGotoXY(int x, int y) {
  ConsoleState& s = State();
  const ConsoleRect& w = s.window;
  if (x < 1 || y < 1 || x > w.right - w.left + 1 || y > w.bottom - w.top + 1) return;
  s.lines.BreakLine(Sink());
  SetHardwareCursor(w.left + x - 1, w.top + y - 1);
}

int ConsoleWhereX() {
  const ConsoleState& s = State();
  int column = 0, row = 0;
  CursorInWindow(s, column, row);
  return column - s.window.left + 1;
}

int ConsoleWhereY() {
  const ConsoleState& s = State();
  int column = 0, row = 0;
  CursorInWindow(s, column, row);
  return row - s.window.top + 1;
}

void ConsoleSetAttr(uint8_t attribute) { State().attribute = attribute; }

uint8_t ConsoleAttr() { return State().attribute; }

void ConsoleWrite(std::string_view text) {
  ConsoleState& s = State();
  int column = 0, row = 0;
  BeginCellOperation(s, column, row);
  const int startColumn = column, startRow = row;
  int scrolls = 0;
  WalkConsoleText(
      s.window, text, column, row,
      [&](std::string_view run, int, int) { s.lines.WriteShown(run, Sink()); },
      [&](char control) { s.lines.WriteControl(control, Sink()); }, [&] { ++scrolls; });
  JournalText(startColumn, startRow, s.attribute, text, scrolls);
  SetHardwareCursor(column, row);
}

void ConsoleWriteLine(std::string_view text) {
  ConsoleWrite(text);
  ConsoleWrite("\r\n");
}

void ConsoleShowProgress(std::string_view text) {
  ConsoleState& s = State();
  const int width = s.window.right - s.window.left + 1;
  if (text.size() >= static_cast<size_t>(width) || ShownRunLength(text) != text.size()) {
    // It would wrap, or it moves the cursor itself: written as it comes.
    ConsoleWrite("\r");
    ConsoleWrite(text);
    ConsoleClearToEndOfLine();
    return;
  }
  int column = 0, row = 0;
  BeginCellOperation(s, column, row);
  JournalProgress(row, s.attribute, text);
  s.lines.WriteControl('\r', Sink());
  s.lines.WriteShown(text, Sink());
  SetHardwareCursor(s.window.left + static_cast<int>(text.size()), row);
}

void ConsoleClearToEndOfLine() {
  const ConsoleState& s = State();
  int column = 0, row = 0;
  BeginCellOperation(s, column, row);
  JournalClearToEndOfLine(column, row, s.attribute);
}

void ConsoleDeleteLine() {
  const ConsoleState& s = State();
  int column = 0, row = 0;
  BeginCellOperation(s, column, row);
  JournalDeleteLine(row, s.attribute);
}

void ConsoleClearWindow() {
  ConsoleState& s = State();
  s.lines.BreakLine(Sink());
  int column = 0, row = 0;
  BeginCellOperation(s, column, row);
  JournalClearWindow(s.attribute);
  SetHardwareCursor(s.window.left, s.window.top);
}

void ResetConsoleState() {
  ApplyPendingCells();
  ConsoleState& s = State();
  s.window = ConsoleRect{};
  s.attribute = 7;
  s.lines.Reset();
}

void FlushConsoleLineBeforeKeyWait() { State().lines.ShowPartialLine(Sink()); }

void FinishConsoleOutput() { State().lines.BreakLine(Sink()); }

}  // namespace tb
