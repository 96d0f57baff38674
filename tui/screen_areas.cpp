#include "tui/screen_areas.h"

#include <algorithm>

#include "tui/cell_offsets.h"
#include "tui/screen.h"

namespace tb {

void PrepareArea(int16_t n, bool framed) {
  AreaGeometryRec& g = Screen().AreaGeometry;
  if (n < 0 || n >= kWindowCount) {
    g = AreaGeometryRec{};
    return;
  }
  const WindowRec& w = Screen().WindowTable[n];
  const int d = framed ? 2 : 1;
  const int e = framed ? 3 : 1;
  g.StartOffset = CellOffset(w.Left - d, w.Top - d);
  g.Rows = std::max(0, w.Bottom - w.Top + e);
  g.Columns = std::max(0, w.Right - w.Left + e);
}

size_t PreparedAreaBytes() {
  const AreaGeometryRec& g = Screen().AreaGeometry;
  return static_cast<size_t>(g.Rows) * static_cast<size_t>(g.Columns) * 2;
}

namespace {

// Walks the prepared area row by row, cell by cell, as far as the buffer reaches: each byte of
// `from` goes to the screen and each screen byte to `to` (either may be absent, both may be the
// same buffer). Then the geometry is used up.
void CopyArea(const uint8_t* from, uint8_t* to, size_t bufferSize) {
  AreaGeometryRec& g = Screen().AreaGeometry;
  size_t at = 0;
  for (int row = 0; row < g.Rows; ++row) {
    const long rowStart = g.StartOffset + row * kBytesPerRow;
    for (int column = 0; column < g.Columns && at + 2 <= bufferSize; ++column) {
      for (int b = 0; b < 2; ++b, ++at) {
        const long offset = rowStart + 2L * column + b;
        const uint8_t onScreen = GetCellByte(offset);
        if (from != nullptr) PutCellByte(offset, from[at]);
        if (to != nullptr) to[at] = onScreen;
      }
    }
  }
  g.StartOffset += static_cast<long>(g.Rows) * kBytesPerRow;
  g.Rows = 0;
}

}  // namespace

void SaveArea(std::span<uint8_t> buffer) { CopyArea(nullptr, buffer.data(), buffer.size()); }

void RestoreArea(std::span<const uint8_t> buffer) {
  CopyArea(buffer.data(), nullptr, buffer.size());
}

void SwapArea(std::span<uint8_t> buffer) { CopyArea(buffer.data(), buffer.data(), buffer.size()); }

void HighlightCells(uint8_t attr, int count) {
  ScreenState& s = Screen();
  HighlightSaveRec& save = s.HighlightSave;
  save.Count = std::clamp(count, 0, kMaxHighlightCells);
  const long start = CellOffset(s.CursorCol, s.CursorRow) + 1;
  for (int i = 0; i < save.Count; ++i) {
    save.Attributes[i] = GetCellByte(start + 2L * i);
    PutCellByte(start + 2L * i, attr);
  }
}

void RestoreCells() {
  const ScreenState& s = Screen();
  const HighlightSaveRec& save = s.HighlightSave;
  const long start = CellOffset(s.CursorCol, s.CursorRow) + 1;
  for (int i = 0; i < save.Count && i < kMaxHighlightCells; ++i) {
    PutCellByte(start + 2L * i, save.Attributes[i]);
  }
}

}  // namespace tb
