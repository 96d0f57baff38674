/*
 * Holds the text screen as character and attribute byte pairs, with the hardware cursor beside
 * them, in one state object that the functions here share. Writers drop or clip what falls outside
 * the cells, change the rest, then count the write, which now and then offers the active back end
 * a frame. A back end takes the cells from CellMemory and asks for the cursor separately. Cursor
 * changes only store values and wait for the next frame to show.
 */
#include "platform/screen.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/host_backend.h"

namespace tb {
namespace {

// After this many cell writes the back end is asked whether a frame is due, so that a long run
// of writes without a pause still shows on a terminal, at the price of a clock read per batch.
constexpr uint32_t kWritesPerPresentCheck = 1024;

struct ScreenState {
  std::array<uint8_t, kCellMemorySize> cells{};
  int cursorColumn = 0;
  int cursorRow = 0;
  uint8_t cursorStart = 6;
  uint8_t cursorEnd = 7;
  uint32_t writesSinceCheck = 0;
  uint64_t writeCount = 0;  // kept through resets
};

// Built on first use, so the cells are already blank for whichever function asks first.
ScreenState& State() {
  static ScreenState state = [] {
    ScreenState fresh;
    for (size_t i = 0; i < kCellMemorySize; i += 2) {
      fresh.cells[i] = ' ';
      fresh.cells[i + 1] = 7;
    }
    return fresh;
  }();
  return state;
}

// writeCount rises by one per call, whatever the count; only writesSinceCheck weighs the size.
// Runs of 80 characters add 160 each, so from zero the seventh reaches 1120 and triggers the
// check.
void NoteWrites(ScreenState& s, size_t count) {
  ++s.writeCount;
  // The clamp keeps the narrowing cast lossless and the sum below twice the limit.
  s.writesSinceCheck += static_cast<uint32_t>(std::min<size_t>(count, kWritesPerPresentCheck));
  if (s.writesSinceCheck >= kWritesPerPresentCheck) {
    s.writesSinceCheck = 0;
    ActiveBackend().Present(false);
  }
}

void NoteWrite(ScreenState& s) { NoteWrites(s, 1); }

// Column 79 of row 24 gives 24 * 160 + 158 = 3998. The caller checks the range first: column 80 of
// row 0 would give 160, the start of row 1.
size_t OffsetOf(int column, int row) {
  return static_cast<size_t>(row) * kScreenColumns * 2 + static_cast<size_t>(column) * 2;
}

bool OnScreen(int column, int row) {
  return column >= 0 && column < kScreenColumns && row >= 0 && row < kScreenRows;
}

}  // namespace

uint8_t ReadCellByte(size_t offset) { return offset < kCellMemorySize ? State().cells[offset] : 0; }

void WriteCellByte(size_t offset, uint8_t value) {
  if (offset >= kCellMemorySize) return;
  ScreenState& s = State();
  s.cells[offset] = value;
  NoteWrite(s);
}

// Clips at the end of the cells, not at the end of a row, so a long run goes on in the next row.
// With 3 bytes of room and two characters, one whole cell is written, then the second character
// without its attribute.
void WriteCellRun(size_t offset, std::string_view characters, uint8_t attribute) {
  if (offset >= kCellMemorySize || characters.empty()) return;
  ScreenState& s = State();
  const size_t room = kCellMemorySize - offset;
  const size_t cells = std::min(characters.size(), room / 2);
  uint8_t* to = &s.cells[offset];
  const uint8_t* from = reinterpret_cast<const uint8_t*>(characters.data());
  for (const uint8_t* const end = from + cells; from != end; ++from, to += 2) {
    to[0] = *from;
    to[1] = attribute;
  }
  to = &s.cells[offset];
  size_t written = 2 * cells;
  if (cells < characters.size() && written < room) {  // an odd offset: the last character fits
    to[written++] = static_cast<uint8_t>(characters[cells]);
  }
  NoteWrites(s, written);
}

uint64_t CellWriteCount() { return State().writeCount; }

Cell ReadCell(int column, int row) {
  if (!OnScreen(column, row)) return Cell{0, 0};
  const ScreenState& s = State();
  const size_t offset = OffsetOf(column, row);
  return Cell{s.cells[offset], s.cells[offset + 1]};
}

void WriteCell(int column, int row, Cell cell) {
  if (!OnScreen(column, row)) return;
  ScreenState& s = State();
  const size_t offset = OffsetOf(column, row);
  s.cells[offset] = cell.character;
  s.cells[offset + 1] = cell.attribute;
  NoteWrite(s);
}

// Stored without a range check; a cursor off the screen is kept, and writes through it are dropped
// by WriteCell.
void SetHardwareCursor(int column, int row) {
  ScreenState& s = State();
  s.cursorColumn = column;
  s.cursorRow = row;
}

void GetHardwareCursor(int& column, int& row) {
  const ScreenState& s = State();
  column = s.cursorColumn;
  row = s.cursorRow;
}

void SetCursorScanLines(uint8_t start, uint8_t end) {
  ScreenState& s = State();
  s.cursorStart = start;
  s.cursorEnd = end;
}

void GetCursorScanLines(uint8_t& start, uint8_t& end) {
  const ScreenState& s = State();
  start = s.cursorStart;
  end = s.cursorEnd;
}

void FirmwareScrollUp(int left, int top, int right, int bottom, int lines, uint8_t attribute) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, kScreenColumns - 1);
  bottom = std::min(bottom, kScreenRows - 1);
  if (left > right || top > bottom) return;
  const int height = bottom - top + 1;
  // With lines equal to height the copy loop never runs and the blanking starts at top.
  if (lines <= 0 || lines >= height) lines = height;
  ScreenState& s = State();
  const size_t width = static_cast<size_t>(right - left + 1) * 2;
  // Going from the top down, each source row is read before it is overwritten itself.
  for (int row = top; row + lines <= bottom; ++row) {
    std::memmove(&s.cells[OffsetOf(left, row)], &s.cells[OffsetOf(left, row + lines)], width);
  }
  for (int row = bottom - lines + 1; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      const size_t offset = OffsetOf(column, row);
      s.cells[offset] = ' ';
      s.cells[offset + 1] = attribute;
    }
  }
  // The whole scroll counts as one write, however many cells it touched.
  NoteWrite(s);
}

void FirmwareWriteCharAttr(uint8_t character, uint8_t attribute) {
  const ScreenState& s = State();
  WriteCell(s.cursorColumn, s.cursorRow, Cell{character, attribute});
}

int DetectAdapterKind() { return ActiveBackend().AdapterKind(); }

void PresentScreen(bool now) { ActiveBackend().Present(now); }

// The pointer stays valid across writes and resets, which change the bytes in place.
const uint8_t* CellMemory() { return State().cells.data(); }

void ResetScreenState() {
  ScreenState& s = State();
  for (size_t i = 0; i < kCellMemorySize; i += 2) {
    s.cells[i] = ' ';
    s.cells[i + 1] = 7;
  }
  s.cursorColumn = 0;
  s.cursorRow = 0;
  s.cursorStart = 6;
  s.cursorEnd = 7;
  s.writesSinceCheck = 0;
  // Counted up, not cleared, so a count taken before the reset differs from one taken after.
  ++s.writeCount;
}

}  // namespace tb
