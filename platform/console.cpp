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

// The progress counter of ConsoleShowProgress as it was last written, not yet handed to the line
// stream and the journal: a counter rewritten for every record costs a copy of its text, and only
// the last one before anything else happens on the console or the screen is handed on.
struct HeldProgress {
  bool held = false;
  int row = 0;
  int endColumn = 0;  // where it left the cursor
  uint8_t attribute = 7;
  size_t length = 0;
  char text[kScreenColumns] = {};
};

HeldProgress heldProgress;

// Hands the held progress counter on; every console operation does this first.
void HandOnProgress() {
  HeldProgress& p = heldProgress;
  if (!p.held) return;
  p.held = false;
  ConsoleState& s = State();
  const std::string_view text(p.text, p.length);
  JournalWindow(s.window);
  JournalProgress(p.row, p.attribute, text);
  s.lines.WriteControl('\r', Sink());
  s.lines.WriteShown(text, Sink());
}

// Something is about to look at the cells: the held counter goes into the journal, and the
// journal into the cells.
void WriteHeldProgress() {
  HandOnProgress();
  WriteJournalCells();
}

}  // namespace

void ConsoleWindow(int left, int top, int right, int bottom) {
  HandOnProgress();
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
  HandOnProgress();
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

namespace {

// Whether `text` shows whole on the cursor's row: no control character, and it ends before the
// right edge (a run that reaches the edge wraps).
bool FitsInRow(const ConsoleRect& window, int column, std::string_view text) {
  return text.size() <= static_cast<size_t>(window.right - column) &&
         ShownRunLength(text) == text.size();
}

// What the walk of WalkConsoleText does for a text that fits in the row, most of a log's lines:
// the text goes to the line stream whole, and the line end, when there is one, moves the cursor
// down a row or scrolls the window.
void WriteWithinRow(ConsoleState& s, std::string_view text, bool lineEnd, int& column, int& row,
                    int& scrolls) {
  s.lines.WriteShown(text, Sink());
  column += static_cast<int>(text.size());
  if (!lineEnd) return;
  s.lines.WriteControl('\r', Sink());
  s.lines.WriteControl('\n', Sink());
  column = s.window.left;
  if (row < s.window.bottom) {
    ++row;
  } else {
    ++scrolls;
  }
}

// ConsoleWrite of `text`, followed by CR LF when `lineEnd` is set: one operation of the journal.
void WriteText(std::string_view text, bool lineEnd) {
  HandOnProgress();
  ConsoleState& s = State();
  int column = 0, row = 0;
  BeginCellOperation(s, column, row);
  const int startColumn = column, startRow = row;
  int scrolls = 0;
  if (FitsInRow(s.window, column, text)) {
    WriteWithinRow(s, text, lineEnd, column, row, scrolls);
    JournalText(startColumn, startRow, s.attribute, text, lineEnd, scrolls);
    SetHardwareCursor(column, row);
    return;
  }
  auto walk = [&](std::string_view part) {
    WalkConsoleText(
        s.window, part, column, row,
        [&](std::string_view run, int, int) { s.lines.WriteShown(run, Sink()); },
        [&](char control) { s.lines.WriteControl(control, Sink()); }, [&] { ++scrolls; });
  };
  walk(text);
  if (lineEnd) walk(kConsoleLineEnd);
  JournalText(startColumn, startRow, s.attribute, text, lineEnd, scrolls);
  SetHardwareCursor(column, row);
}

}  // namespace

void ConsoleWrite(std::string_view text) { WriteText(text, false); }

void ConsoleWriteLine(std::string_view text) { WriteText(text, true); }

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
  HeldProgress& p = heldProgress;
  int column = 0, row = 0;
  GetHardwareCursor(column, row);
  // The next counter on the same row, the cursor where the last one left it, replaces it.
  if (!p.held || column != p.endColumn || row != p.row || s.attribute != p.attribute) {
    HandOnProgress();
    CursorInWindow(s, column, row);
    p.row = row;
    p.attribute = s.attribute;
  }
  std::copy(text.begin(), text.end(), p.text);
  p.length = text.size();
  p.endColumn = s.window.left + static_cast<int>(text.size());
  p.held = true;
  SetHardwareCursor(p.endColumn, p.row);
  DeferCellWrites(WriteHeldProgress, static_cast<uint32_t>(width));
}

void ConsoleClearToEndOfLine() {
  HandOnProgress();
  const ConsoleState& s = State();
  int column = 0, row = 0;
  BeginCellOperation(s, column, row);
  JournalClearToEndOfLine(column, row, s.attribute);
}

void ConsoleDeleteLine() {
  HandOnProgress();
  const ConsoleState& s = State();
  int column = 0, row = 0;
  BeginCellOperation(s, column, row);
  JournalDeleteLine(row, s.attribute);
}

void ConsoleClearWindow() {
  HandOnProgress();
  ConsoleState& s = State();
  s.lines.BreakLine(Sink());
  int column = 0, row = 0;
  BeginCellOperation(s, column, row);
  JournalClearWindow(s.attribute);
  SetHardwareCursor(s.window.left, s.window.top);
}

void ResetConsoleState() {
  HandOnProgress();
  ApplyPendingCells();
  ConsoleState& s = State();
  s.window = ConsoleRect{};
  s.attribute = 7;
  s.lines.Reset();
}

void FlushConsoleLineBeforeKeyWait() {
  HandOnProgress();
  State().lines.ShowPartialLine(Sink());
}

void FinishConsoleOutput() {
  HandOnProgress();
  State().lines.BreakLine(Sink());
}

}  // namespace tb
