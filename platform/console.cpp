#include "platform/console.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/cell_memory.h"
#include "platform/console_journal.h"
#include "platform/console_line_stream.h"
#include "platform/console_plain_lines.h"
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

constexpr auto kToBackend = [](std::string_view utf8, std::string_view more) {
  ConsoleOutputToBackend(utf8, more);
};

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
  int left = 0;       // the window's left edge, where it starts
  int endColumn = 0;  // where it left the cursor
  size_t room = 0;    // the longest text that stays on the row
  uint8_t attribute = 7;
  uint32_t cellsUncounted = 0;  // the cells of counters that replaced it, not yet counted
  size_t length = 0;
  char text[kScreenColumns] = {};
};

HeldProgress heldProgress;

// Hands the held progress counter to the journal (its cells) alone.
void HandOnProgressCells(HeldProgress& p, const ConsoleState& s) {
  p.held = false;
  JournalWindow(s.window);
  JournalProgress(p.row, p.attribute, std::string_view(p.text, p.length));
  if (p.cellsUncounted > 0) {
    DeferCellWrites(WriteJournalCells, p.cellsUncounted);
    p.cellsUncounted = 0;
  }
}

// Hands the held progress counter on; every console operation does this first.
void HandOnProgress() {
  HeldProgress& p = heldProgress;
  if (!p.held) return;
  ConsoleState& s = State();
  HandOnProgressCells(p, s);
  s.lines.WriteControl('\r', Sink());
  s.lines.WriteShown(std::string_view(p.text, p.length), Sink());
}

// HandOnProgress for a write that begins with CR LF: true when it ended a held counter of some
// text, which the line stream has taken with that CR LF (it would not print the counter).
bool HandOnProgressEndedByLineEnd() {
  HeldProgress& p = heldProgress;
  if (!p.held || p.length == 0) {
    HandOnProgress();
    return false;
  }
  ConsoleState& s = State();
  HandOnProgressCells(p, s);
  s.lines.EndCounterLine(Sink());
  return true;
}

// Something is about to look at the cells: the held counter goes into the journal, and the
// journal into the cells.
void WriteHeldProgress() {
  HandOnProgress();
  WriteJournalCells();
}

}  // namespace

namespace {

// The window of 1-based corners clamped to the screen, in 0-based coordinates; false when the
// rectangle is empty.
bool ClampedWindow(int left, int top, int right, int bottom, ConsoleRect& window) {
  if (1 <= left && left <= right && right <= kScreenColumns && 1 <= top && top <= bottom &&
      bottom <= kScreenRows) {
    window = ConsoleRect{left - 1, top - 1, right - 1, bottom - 1};  // on the screen already
    return true;
  }
  left = std::clamp(left, 1, kScreenColumns);
  right = std::clamp(right, 1, kScreenColumns);
  top = std::clamp(top, 1, kScreenRows);
  bottom = std::clamp(bottom, 1, kScreenRows);
  if (left > right || top > bottom) return false;
  window = ConsoleRect{left - 1, top - 1, right - 1, bottom - 1};
  return true;
}

int Width(const ConsoleRect& w) { return w.right - w.left + 1; }
int Height(const ConsoleRect& w) { return w.bottom - w.top + 1; }

}  // namespace

void ConsoleWindow(int left, int top, int right, int bottom) {
  HandOnProgress();
  ConsoleRect window;
  if (!ClampedWindow(left, top, right, bottom, window)) return;
  ConsoleState& s = State();
  s.lines.BreakLine(Sink());
  s.window = window;
  SetHardwareCursor(s.window.left, s.window.top);
}

void ConsoleGotoXY(int x, int y) {
  HandOnProgress();
  ConsoleState& s = State();
  const ConsoleRect& w = s.window;
  if (x < 1 || y < 1 || x > Width(w) || y > Height(w)) return;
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

// The number of line ends from line `k` of `text` on that end empty lines, its own included:
// a line and the blank lines after it go to the line stream together.
size_t LineEndsFrom(const PlainLines& text, size_t k, bool lineEnd) {
  size_t ends = 1;
  for (size_t next = k + 1; next < text.count && text.lengths[next] == 0; ++next) {
    if (next + 1 == text.count && !lineEnd) break;  // the last line, without its line end
    ++ends;
  }
  return ends;
}

// What the walk of WalkConsoleText does for such text, followed by CR LF when `lineEnd` is set:
// each line goes to the line stream whole, and each line end moves the cursor down a row or
// scrolls the window. The line stream has had the first `streamed` lines with their ends already.
void WritePlainLines(ConsoleState& s, const PlainLines& text, bool lineEnd, size_t streamed,
                     int& column, int& row, int& scrolls) {
  const char* at = text.text;
  size_t ends = streamed;  // line ends that the line stream has had beyond the lines before
  for (size_t k = 0; k < text.count; ++k) {
    const std::string_view line(at, text.lengths[k]);
    if (k + 1 == text.count && !lineEnd) {
      if (ends == 0) s.lines.WriteShown(line, Sink());
      column += static_cast<int>(line.size());
      return;
    }
    if (ends == 0) {
      ends = LineEndsFrom(text, k, lineEnd);
      s.lines.WritePlainLineTo(line, kToBackend, ends);
    }
    --ends;
    column = s.window.left;
    if (row < s.window.bottom) {
      ++row;
    } else {
      ++scrolls;
    }
    if (k + 1 < text.count) at += line.size() + kConsoleLineEnd.size();
  }
}

// ConsoleWrite of `text` by the walk of its characters, followed by CR LF when `lineEnd` is set.
void WalkText(ConsoleState& s, std::string_view text, bool lineEnd, int& column, int& row,
              int& scrolls) {
  auto walk = [&](std::string_view part) {
    WalkConsoleText(
        s.window, part, column, row,
        [&](std::string_view run, int, int) { s.lines.WriteShown(run, Sink()); },
        [&](char control) { s.lines.WriteControl(control, Sink()); }, [&] { ++scrolls; });
  };
  walk(text);
  if (lineEnd) walk(kConsoleLineEnd);
}

// ConsoleWrite of `text`, followed by CR LF when `lineEnd` is set: one operation of the journal.
// `prepared` is `text` taken apart already, when it is plain lines. (A held counter does not
// move the cursor when it is handed on: the cursor is read first, to see whether the text is
// plain lines that fit.)
void WriteText(std::string_view text, bool lineEnd, const PlainLines* prepared = nullptr) {
  ConsoleState& s = State();
  int column = 0, row = 0;
  CursorInWindow(s, column, row);
  const int startColumn = column, startRow = row;
  int scrolls = 0;
  const auto firstRoom = static_cast<size_t>(s.window.right - column);
  const auto room = static_cast<size_t>(Width(s.window) - 1);
  PlainLines split;
  const PlainLines* plain = nullptr;
  if (prepared != nullptr) {
    if (prepared->Fit(firstRoom, room)) plain = prepared;
  } else if (SplitPlainLines(text, firstRoom, room, split)) {
    plain = &split;
  }
  if (plain != nullptr) {
    const PlainLines& lines = *plain;
    bool counterEnded = false;
    if (lines.count > 1 && lines.lengths[0] == 0) {  // it begins with CR LF
      counterEnded = HandOnProgressEndedByLineEnd();
    } else {
      HandOnProgress();
    }
    JournalWindow(s.window);
    WritePlainLines(s, lines, lineEnd, counterEnded ? 1 : 0, column, row, scrolls);
  } else {
    HandOnProgress();
    JournalWindow(s.window);
    WalkText(s, text, lineEnd, column, row, scrolls);
  }
  JournalText(startColumn, startRow, s.attribute, text, lineEnd, scrolls);
  SetHardwareCursor(column, row);
}

}  // namespace

void ConsoleWrite(std::string_view text) { WriteText(text, false); }

void ConsoleWriteLine(std::string_view text) { WriteText(text, true); }

ConsoleText::ConsoleText(std::string text) : text_(std::move(text)) {
  constexpr size_t kAnyRoom = static_cast<size_t>(-1);
  plain_ = SplitPlainLines(text_, kAnyRoom, kAnyRoom, lines_);
}

void ConsoleWriteLine(const ConsoleText& text) {
  WriteText(text.Text(), true, text.plain_ ? &text.lines_ : nullptr);
}

namespace {

// Whether the next counter can simply take the place of the held one: nothing has happened on
// the console since (that hands it on), the cursor is where it left it and the attribute the same.
// Only a text of 8 to 16 characters is looked at here, without a call; any other goes to
// StartProgress, which holds it as well when it can.
[[gnu::always_inline]] inline bool ReplacesHeldProgress(const HeldProgress& p,
                                                        std::string_view text) {
  if (!p.held || text.size() > p.room || !ShortTextShowsWhole(text)) return false;
  int column = 0, row = 0;
  GetHardwareCursor(column, row);
  return column == p.endColumn && row == p.row && State().attribute == p.attribute;
}

// The cells of counters that replace a held one are counted toward the back end's present
// check (DeferCellWrites) in batches of about this many, not for every record.
constexpr uint32_t kCellsCountedTogether = 1024;

// Copies the few bytes of a counter without a call of memcpy where two words do.
void CopyCounterText(char* to, std::string_view text) {
  const size_t n = text.size();
  if (n >= 8 && n <= 16) {
    std::memcpy(to, text.data(), 8);
    std::memcpy(to + n - 8, text.data() + n - 8, 8);
  } else {
    std::memcpy(to, text.data(), n);
  }
}

// Keeps `text` as the held counter (inline: a counter replaces the held one for every record);
// `replacing` when a held one is still in place, whose cells are put off already. Its cells are
// counted by CountHeldCells.
[[gnu::always_inline]] inline void PutHeldText(HeldProgress& p, std::string_view text,
                                               bool replacing) {
  CopyCounterText(p.text, text);
  const int endColumn = p.left + static_cast<int>(text.size());
  // A counter that replaces one of the same length leaves the cursor where it stands.
  if (!replacing || endColumn != p.endColumn) SetHardwareCursor(endColumn, p.row);
  p.length = text.size();
  p.endColumn = endColumn;
  p.held = true;
  p.cellsUncounted += static_cast<uint32_t>(p.room + 1);
}

// The cells of the held counter and of those it replaced put off and counted toward the back
// end's present check. (Out of line: a counter that replaces a held one makes no call.)
[[gnu::noinline]] void CountHeldCells(HeldProgress& p) {
  DeferCellWrites(WriteHeldProgress, p.cellsUncounted);
  p.cellsUncounted = 0;
}

// A counter that does not replace a held one: written as it comes when it would wrap or moves the
// cursor itself, else held in place of the one held before, if any.
[[gnu::noinline]] void StartProgress(HeldProgress& p, std::string_view text) {
  ConsoleState& s = State();
  const int width = Width(s.window);
  if (text.size() >= static_cast<size_t>(width) || !ShowsWhole(text)) {
    ConsoleWrite("\r");
    ConsoleWrite(text);
    ConsoleClearToEndOfLine();
    return;
  }
  int column = 0, row = 0;
  GetHardwareCursor(column, row);
  // The next counter on the same row, the cursor where the last one left it, replaces it.
  if (!p.held || column != p.endColumn || row != p.row || s.attribute != p.attribute) {
    HandOnProgress();
    CursorInWindow(s, column, row);
    p.row = row;
    p.attribute = s.attribute;
  }
  p.left = s.window.left;
  p.room = static_cast<size_t>(width - 1);
  PutHeldText(p, text, false);
  CountHeldCells(p);
}

}  // namespace

void ConsoleShowProgress(std::string_view text) {
  HeldProgress& p = heldProgress;
  if (!ReplacesHeldProgress(p, text)) {
    StartProgress(p, text);
    return;
  }
  PutHeldText(p, text, true);
  if (p.cellsUncounted >= kCellsCountedTogether) CountHeldCells(p);
}

void ConsoleScrollInLine(int left, int top, int right, int bottom, int y, std::string_view text) {
  ConsoleState& s = State();
  // Most often the window is the one set already.
  ConsoleRect window{left - 1, top - 1, right - 1, bottom - 1};
  const bool sameWindow = window == s.window;
  if ((!sameWindow && !ClampedWindow(left, top, right, bottom, window)) || y < 1 ||
      y > Height(window) || text.size() >= static_cast<size_t>(Width(window)) ||
      !PlainAscii(text)) {
    ConsoleWindow(left, top, right, bottom);
    ConsoleDeleteLine();
    ConsoleGotoXY(1, y);
    ConsoleWriteLine(text);
    return;
  }
  HandOnProgress();
  if (!s.lines.Clean()) s.lines.BreakLine(Sink());
  s.window = window;
  JournalWindow(window);
  const int row = window.top + y - 1;
  JournalScrollInLine(row, s.attribute, text);
  s.lines.WritePlainLineTo(text, kToBackend);
  SetHardwareCursor(window.left, row < window.bottom ? row + 1 : row);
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
