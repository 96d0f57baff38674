// The PC's text screen as a program of the kit sees it: a cell memory of 80 x 25 cells (a
// character byte in code page 437, then an attribute byte; rows of 160 bytes one after another),
// the hardware cursor, and the two video-firmware services the screen library uses. The memory is
// bounded: a write outside its 4000 bytes is dropped and a read there gives 0, whatever offset a
// caller computes from a window table.
//
// The active back end (backend.h) shows the memory: a terminal redraws the changed cells at a
// bounded rate and whenever the program waits for a key; headless and test back ends only keep it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tb {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;
constexpr size_t kCellMemorySize = kScreenColumns * kScreenRows * 2;  // 4000 bytes

// Byte access to the cell memory by offset (row * 160 + column * 2, + 1 for the attribute).
uint8_t ReadCellByte(size_t offset);
void WriteCellByte(size_t offset, uint8_t value);
// Cell access by 0-based column and row; outside the screen: dropped, or reads as 0.
struct Cell {
  uint8_t character = ' ';
  uint8_t attribute = 7;
};
Cell ReadCell(int column, int row);
void WriteCell(int column, int row, Cell cell);
// The same for a run of cells of one row from `column` on: the `count` characters at `characters`
// in `attribute`, or `count` times `cell`. The part off the screen is dropped.
void WriteCharacters(int column, int row, const char* characters, int count, uint8_t attribute);
void FillCells(int column, int row, int count, Cell cell);
// Goes up with every write to the cell memory (a reset of the platform counts as one) and never
// goes back: a caller that kept it can tell that nothing has been written since.
uint64_t CellWriteCount();

// The hardware cursor, 0-based. A position off the screen is kept but not shown. Set and read
// inline: a progress counter rewritten for every record looks at it each time.
namespace internal {
struct HardwareCursorCell {
  int column = 0;
  int row = 0;
};
inline HardwareCursorCell hardwareCursor;  // touched only by the two functions below
}  // namespace internal
inline void SetHardwareCursor(int column, int row) { internal::hardwareCursor = {column, row}; }
inline void GetHardwareCursor(int& column, int& row) {
  column = internal::hardwareCursor.column;
  row = internal::hardwareCursor.row;
}
// Cursor shape as start and end scan lines; a start of 0x20 hides the cursor.
void SetCursorScanLines(uint8_t start, uint8_t end);
void GetCursorScanLines(uint8_t& start, uint8_t& end);

// The firmware's scroll of the rectangle (0-based, inclusive corners, clipped to the screen) up
// by `lines` rows, the rows that come in blank in `attribute`; `lines` = 0 blanks the rectangle.
void FirmwareScrollUp(int left, int top, int right, int bottom, int lines, uint8_t attribute);
// The firmware's write of one character with attribute at the hardware cursor (cursor stays).
void FirmwareWriteCharAttr(uint8_t character, uint8_t attribute);

// What the firmware's equipment word and configuration query tell of the display: 0 for a
// monochrome display (a terminal without colours), 2 for a later colour display (a colour
// terminal, the headless and the test back ends).
int DetectAdapterKind();

// Whether cells written now are seen before the program next waits for a key or ends: always on
// the test back end (a test may read them at any moment), when a frame is due on a terminal,
// never headless (the screen is printed at the end). A program that would change a few cells for
// every record asks it first and leaves out what no one would see.
bool CellsShownNow();

// Lets the back end show what changed (a terminal redraws at most a few dozen times a second
// unless `now` is true). Programs call it at their natural pauses; a key wait does it itself.
void PresentScreen(bool now = false);

}  // namespace tb
