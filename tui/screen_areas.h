// Saved, restored and swapped screen areas of the windows of the screen layer (screen.h), and
// highlighted cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tb {

// Prepares the area of window n for the next area operation: the window's rectangle, or framed,
// the rectangle grown by one cell on every side.
void PrepareArea(int16_t n, bool framed);
// Bytes an area buffer needs for the prepared area (2 bytes a cell, row by row).
size_t PreparedAreaBytes();
// Screen to buffer, buffer to screen, or the two exchanged, for the prepared area; the geometry
// is used up. A buffer shorter than the area gets only what fits in it.
void SaveArea(std::span<uint8_t> buffer);
void RestoreArea(std::span<const uint8_t> buffer);
void SwapArea(std::span<uint8_t> buffer);

// Gives `count` cells (at most 80) from the library cursor rightward the attribute `attr`,
// keeping their own; RestoreCells puts those back from the cursor, which must not have moved.
void HighlightCells(uint8_t attr, int count);
void RestoreCells();

}  // namespace tb
