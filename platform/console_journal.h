// The cells of the console's output, put off until something looks at the screen (console.h).
//
// A program that logs hundreds of thousands of lines through the console scrolls its window for
// each of them, and rewrites a progress counter for every record; most of it is scrolled away
// before anyone could see it. So the console records what it does to the cells of its window in
// a journal and writes them only when something next reads or writes the cell memory, draws or
// presents it (a terminal does so at its frame rate), or the console moves to another window.
// What is written then is exactly what writing at once would have left: the journal forgets an
// operation only once the whole window has scrolled at least its height since, which leaves
// nothing of what was in the window before.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/cell_memory.h"
#include "platform/console_line_stream.h"

namespace tb {

// A console window in 0-based screen coordinates, inclusive.
struct ConsoleRect {
  int left = 0;
  int top = 0;
  int right = kScreenColumns - 1;
  int bottom = kScreenRows - 1;
  bool operator==(const ConsoleRect&) const = default;
};

// The walk of a console write over `text` from the cursor (column, row) in `window`: CR returns
// to the left edge, LF moves down a row or, at the bottom, scrolls the window; BS moves back a
// column within the row; a run of characters that reaches the right edge wraps. The walk tells
// `shown(run, column, row)` of each run of characters that show, `control(c)` of each control
// character and `scroll()` of each scroll of the whole window, and leaves the cursor at its end.
template <typename Shown, typename Control, typename Scroll>
void WalkConsoleText(const ConsoleRect& window, std::string_view text, int& column, int& row,
                     Shown&& shown, Control&& control, Scroll&& scroll) {
  auto lineFeed = [&] {
    if (row < window.bottom) {
      ++row;
    } else {
      scroll();
    }
  };
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (IsConsoleControl(c)) {
      if (c == '\r') {
        column = window.left;
      } else if (c == '\n') {
        lineFeed();
      } else if (c == '\b' && column > window.left) {
        --column;
      }
      control(c);
      ++i;
      continue;
    }
    const size_t room = static_cast<size_t>(window.right - column + 1);
    const std::string_view run = text.substr(i, ShownRunLength(text.substr(i, room)));
    shown(run, column, row);
    column += static_cast<int>(run.size());
    if (column > window.right) {
      column = window.left;
      lineFeed();
    }
    i += run.size();
  }
}

// The journal's operations, each the cell part of the console operation of that name, in the
// window of the last JournalWindow.
//
// Starts or goes on with the journal for `window`; a journal kept for another window is written
// first.
void JournalWindow(const ConsoleRect& window);
// The line end of ConsoleWriteLine.
constexpr std::string_view kConsoleLineEnd = "\r\n";

// Writes the cells of the journal now (whatever else was put off is written when it is due).
void WriteJournalCells();
// `text`, then kConsoleLineEnd when `lineEnd` is set, written from (column, row) in `attribute`,
// which scrolls the window `scrolls` times (as its walk tells).
void JournalText(int column, int row, uint8_t attribute, std::string_view text, bool lineEnd,
                 int scrolls);
// The window's top line deleted, then `text` (no control character, shorter than the window is
// wide) and kConsoleLineEnd written from the window's left edge on `row`: the line end scrolls
// the window once more when `row` is its bottom.
void JournalScrollInLine(int row, uint8_t attribute, std::string_view text);
void JournalClearToEndOfLine(int column, int row, uint8_t attribute);
void JournalDeleteLine(int row, uint8_t attribute);
void JournalClearWindow(uint8_t attribute);
// `text` (no control character, shorter than the window is wide) from the window's left edge on
// `row` and blanks up to its right edge. It replaces a progress line just before it on that row.
void JournalProgress(int row, uint8_t attribute, std::string_view text);

}  // namespace tb
