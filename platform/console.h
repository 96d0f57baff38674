// The console text output of the PC's runtime: a text window on the screen with its own cursor,
// through which upgrade34 writes its log lines and the keyed-file layer its error box. Output goes
// into the cell memory (screen.h) in `ConsoleAttr`. Headless, a console program's lines also go to
// stdout as plain lines (UTF-8); text after a carriage return replaces the line so far, so
// carriage-return progress counters are not printed.
#pragma once

#include <cstdint>
#include <string_view>

namespace tb {

// Sets the window (1-based screen columns and rows, inclusive; clamped to the screen) and puts
// the cursor at its top-left corner.
void ConsoleWindow(int left, int top, int right, int bottom);
// Moves to column x, row y of the window (1-based); positions outside the window are ignored.
void ConsoleGotoXY(int x, int y);
int ConsoleWhereX();
int ConsoleWhereY();
void ConsoleSetAttr(uint8_t attribute);
uint8_t ConsoleAttr();
// Writes CP437 text at the cursor: CR returns to column 1, LF moves down a row, scrolling the
// window at its bottom; a character past the right edge wraps to the next row.
void ConsoleWrite(std::string_view text);
void ConsoleWriteLine(std::string_view text);  // text, then CR LF
void ConsoleClearToEndOfLine();
void ConsoleDeleteLine();  // deletes the cursor's row; the rows below move up
void ConsoleClearWindow();  // blanks the window, cursor to its top-left

}  // namespace tb
