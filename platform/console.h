// The console text output of the PC's runtime: a text window on the screen, through which
// upgrade34 writes its log lines and the keyed-file layer its error box. Output goes into the cell
// memory (cell_memory.h) in `ConsoleAttr`. The console's cursor is the hardware cursor, as on the
// PC (a cursor that something else left outside the window is taken to the nearest cell inside it).
//
// Headless, a console program's lines also go to stdout as plain lines (UTF-8): a line is printed
// when its line feed comes; text after a carriage return replaces the line so far, and a line
// begun after a carriage return that never gets its line feed (a progress counter rewritten in
// place) is not printed. A window change, ConsoleGotoXY or ConsoleClearWindow ends the line in
// progress as a line of its own; before a key wait the line so far is shown (a question), and
// StopPlatform prints a line left unfinished.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console_plain_lines.h"

namespace tb {

// Sets the window (1-based screen columns and rows, inclusive; clamped to the screen) and puts
// the cursor at its top-left corner. A rectangle that is empty after clamping is ignored.
void ConsoleWindow(int left, int top, int right, int bottom);
// Moves to column x, row y of the window (1-based); positions outside the window are ignored.
void ConsoleGotoXY(int x, int y);
int ConsoleWhereX();
int ConsoleWhereY();
void ConsoleSetAttr(uint8_t attribute);
uint8_t ConsoleAttr();
// Writes CP437 text at the cursor: CR returns to column 1, LF moves down a row, scrolling the
// window at its bottom; a character past the right edge wraps to the next row; BS moves back a
// column within the row; BEL shows nothing.
void ConsoleWrite(std::string_view text);
void ConsoleWriteLine(std::string_view text);  // text, then CR LF
// A text written again and again, such as a log's banner: whether it is lines of plain ASCII,
// and how long they are, is found once. (It keeps its lines where its text is: not copied.)
class ConsoleText {
 public:
  explicit ConsoleText(std::string text);
  ConsoleText(const ConsoleText&) = delete;
  ConsoleText& operator=(const ConsoleText&) = delete;
  std::string_view Text() const { return text_; }

 private:
  friend void ConsoleWriteLine(const ConsoleText& text);
  std::string text_;
  bool plain_ = false;
  PlainLines lines_;
};
// The same as ConsoleWriteLine(text.Text()).
void ConsoleWriteLine(const ConsoleText& text);
void ConsoleClearToEndOfLine();  // blanks from the cursor to the window's right edge
// The same as ConsoleWrite("\r") + ConsoleWrite(text) + ConsoleClearToEndOfLine(), for a progress
// counter rewritten for every record: when `text` fits in the row, its cells are written only when
// something next looks at the screen or writes to it (a terminal at its frame rate, the next
// message), so that a headless run pays little for it. What anyone can see is the same.
void ConsoleShowProgress(std::string_view text);
void ConsoleDeleteLine();   // deletes the cursor's row; the rows below move up
void ConsoleClearWindow();  // blanks the window, cursor to its top-left
// The same as ConsoleWindow(left, top, right, bottom) + ConsoleDeleteLine() + ConsoleGotoXY(1, y)
// + ConsoleWriteLine(text): a message scrolled into a region of the screen, as a console
// program logs a line. Done as one operation when `text` is plain ASCII that fits in the row.
void ConsoleScrollInLine(int left, int top, int right, int bottom, int y, std::string_view text);

}  // namespace tb
