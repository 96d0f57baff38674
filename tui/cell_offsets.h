// Cell memory addressed by a signed offset, as the screen library computes it from a window table
// that may hold anything: an offset before or past the 4000 bytes is dropped, or reads as 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/cell_memory.h"

namespace tb {

constexpr long kBytesPerRow = kScreenColumns * 2;

// Offset of the character byte of the cell at 0-based column and row; a column past the row's end
// lands in the following row, as in the cell memory itself.
inline long CellOffset(int column, int row) {
  return static_cast<long>(row) * kBytesPerRow + static_cast<long>(column) * 2;
}

inline bool InCellMemory(long offset) {
  return offset >= 0 && offset < static_cast<long>(kCellMemorySize);
}

inline uint8_t GetCellByte(long offset) {
  return InCellMemory(offset) ? ReadCellByte(static_cast<size_t>(offset)) : 0;
}

inline void PutCellByte(long offset, uint8_t value) {
  if (InCellMemory(offset)) WriteCellByte(static_cast<size_t>(offset), value);
}

}  // namespace tb
