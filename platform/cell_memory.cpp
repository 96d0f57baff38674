#include "platform/cell_memory.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/host_backend.h"

namespace tb {
namespace {

// After this many cell writes the back end is asked whether a frame is due, so that a long run
// of writes without a pause still shows on a terminal, at the price of a clock read per batch.
constexpr uint32_t kWritesPerPresentCheck = 1024;
constexpr size_t kRowBytes = kScreenColumns * 2;

// The cell memory is kept as 25 rows of 160 bytes that a scroll of whole rows does not move: it
// only renumbers them (rowAt), as a program that logs hundreds of thousands of lines scrolls its
// message region for every one of them. CellMemory() lays the rows out in screen order.
struct ScreenState {
  std::array<uint8_t, kCellMemorySize> rows{};
  std::array<uint8_t, kScreenRows> rowAt{};  // screen row -> row of `rows`
  std::array<uint8_t, kCellMemorySize> inOrder{};
  uint8_t cursorStart = 6;
  uint8_t cursorEnd = 7;
  uint32_t writesSinceCheck = 0;
  uint64_t writeCount = 0;  // kept through resets
};

// A cell as the two bytes it takes in memory, read as one little-endian 16-bit word, so that
// runs of cells are stored a word at a time.
static_assert(std::endian::native == std::endian::little, "cells are stored as 16-bit words");
uint16_t CellWord(uint8_t character, uint8_t attribute) {
  return static_cast<uint16_t>(character | attribute << 8);
}

// `count` cells from `cells` on set to `cell`, copied a row at a time from a row of such cells
// (kept for the cell last asked for: blanking in one attribute is by far the most common fill).
void Fill(uint8_t* cells, size_t count, Cell cell) {
  static std::array<uint16_t, kScreenColumns> row{};
  const uint16_t word = CellWord(cell.character, cell.attribute);
  if (row[0] != word) row.fill(word);
  while (count > 0) {
    const size_t part = std::min<size_t>(count, kScreenColumns);
    std::memcpy(cells, row.data(), part * 2);
    cells += part * 2;
    count -= part;
  }
}

void Clear(ScreenState& s) {
  Fill(s.rows.data(), kScreenColumns * kScreenRows, Cell{' ', 7});
  for (int row = 0; row < kScreenRows; ++row) s.rowAt[row] = static_cast<uint8_t>(row);
}

constexpr ScreenState BlankScreen() {
  ScreenState blank;
  for (size_t at = 0; at < kCellMemorySize; at += 2) {
    blank.rows[at] = ' ';
    blank.rows[at + 1] = 7;
  }
  for (int row = 0; row < kScreenRows; ++row) blank.rowAt[row] = static_cast<uint8_t>(row);
  return blank;
}

constinit ScreenState screen = BlankScreen();

ScreenState& State() { return screen; }

// A console write whose cells are put off (DeferCellWrites): written before anything else reads
// or writes the cell memory, so that nobody can tell it was late.
void (*pendingCells)() = nullptr;

void CatchUp() { ApplyPendingCells(); }

void NoteWrites(ScreenState& s, uint32_t cells) {
  ++s.writeCount;
  s.writesSinceCheck += cells;
  if (s.writesSinceCheck >= kWritesPerPresentCheck) {
    s.writesSinceCheck = 0;
    ActiveBackend().Present(false);
  }
}

void NoteWrite(ScreenState& s) { NoteWrites(s, 1); }

// The first byte of screen row `row` (on the screen).
uint8_t* Row(ScreenState& s, int row) { return &s.rows[s.rowAt[row] * kRowBytes]; }

// The byte at `offset` of the cell memory (below kCellMemorySize).
uint8_t& ByteAt(ScreenState& s, size_t offset) {
  return Row(s, static_cast<int>(offset / kRowBytes))[offset % kRowBytes];
}

bool OnScreen(int column, int row) {
  return column >= 0 && column < kScreenColumns && row >= 0 && row < kScreenRows;
}

// The columns of a run of `count` cells from `column` that lie on row `row` of the screen:
// [first, last), empty when none does.
void ClipRun(int column, int row, int count, int& first, int& last) {
  first = last = 0;
  if (row < 0 || row >= kScreenRows || count <= 0) return;
  first = std::max(column, 0);
  last = static_cast<int>(std::min<int64_t>(int64_t{column} + count, kScreenColumns));
  if (first > last) first = last;
}

}  // namespace

uint8_t ReadCellByte(size_t offset) {
  CatchUp();
  return offset < kCellMemorySize ? ByteAt(State(), offset) : 0;
}

void WriteCellByte(size_t offset, uint8_t value) {
  if (offset >= kCellMemorySize) return;
  CatchUp();
  ScreenState& s = State();
  ByteAt(s, offset) = value;
  NoteWrite(s);
}

Cell ReadCell(int column, int row) {
  if (!OnScreen(column, row)) return Cell{0, 0};
  CatchUp();
  const uint8_t* cell = Row(State(), row) + column * 2;
  return Cell{cell[0], cell[1]};
}

void WriteCell(int column, int row, Cell cell) {
  if (!OnScreen(column, row)) return;
  CatchUp();
  ScreenState& s = State();
  uint8_t* at = Row(s, row) + column * 2;
  at[0] = cell.character;
  at[1] = cell.attribute;
  NoteWrite(s);
}

void WriteCharacters(int column, int row, const char* characters, int count, uint8_t attribute) {
  int first = 0, last = 0;
  ClipRun(column, row, count, first, last);
  if (first == last) return;
  CatchUp();
  ScreenState& s = State();
  // The cells are put together in a row of words first, a loop the compiler makes wide.
  const char* from = characters + (first - column);
  std::array<uint16_t, kScreenColumns> words;
  for (int i = 0; i < last - first; ++i)
    words[i] = CellWord(static_cast<uint8_t>(from[i]), attribute);
  std::memcpy(Row(s, row) + first * 2, words.data(), static_cast<size_t>(last - first) * 2);
  NoteWrites(s, static_cast<uint32_t>(last - first));
}

void FillCells(int column, int row, int count, Cell fill) {
  int first = 0, last = 0;
  ClipRun(column, row, count, first, last);
  if (first == last) return;
  CatchUp();
  ScreenState& s = State();
  Fill(Row(s, row) + first * 2, static_cast<size_t>(last - first), fill);
  NoteWrites(s, static_cast<uint32_t>(last - first));
}

uint64_t CellWriteCount() {
  CatchUp();
  return State().writeCount;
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
  if (lines <= 0 || lines >= height) lines = height;
  CatchUp();
  ScreenState& s = State();
  const int width = right - left + 1;
  if (width == kScreenColumns) {
    // Whole rows: the rows that leave at the top come back in at the bottom, to be blanked.
    std::rotate(s.rowAt.begin() + top, s.rowAt.begin() + top + lines, s.rowAt.begin() + bottom + 1);
  } else {
    for (int row = top; row + lines <= bottom; ++row) {
      std::memmove(Row(s, row) + left * 2, Row(s, row + lines) + left * 2,
                   static_cast<size_t>(width) * 2);
    }
  }
  for (int row = bottom - lines + 1; row <= bottom; ++row) {
    Fill(Row(s, row) + left * 2, static_cast<size_t>(width), Cell{' ', attribute});
  }
  NoteWrite(s);
}

void FirmwareWriteCharAttr(uint8_t character, uint8_t attribute) {
  int column = 0, row = 0;
  GetHardwareCursor(column, row);
  WriteCell(column, row, Cell{character, attribute});
}

int DetectAdapterKind() { return ActiveBackend().AdapterKind(); }

bool CellsShownNow() { return ActiveBackend().ShowsCellsNow(); }

void PresentScreen(bool now) {
  CatchUp();
  ActiveBackend().Present(now);
}

const uint8_t* CellMemory() {
  CatchUp();
  ScreenState& s = State();
  for (int row = 0; row < kScreenRows; ++row) {
    std::memcpy(&s.inOrder[row * kRowBytes], Row(s, row), kRowBytes);
  }
  return s.inOrder.data();
}

void DeferCellWrites(void (*apply)(), uint32_t cells) {
  pendingCells = apply;
  ScreenState& s = State();
  s.writesSinceCheck += cells;
  if (s.writesSinceCheck >= kWritesPerPresentCheck) {
    s.writesSinceCheck = 0;
    ActiveBackend().Present(false);
  }
}

void ApplyPendingCells() {
  if (pendingCells == nullptr) return;
  void (*const apply)() = pendingCells;
  pendingCells = nullptr;
  apply();
}

void ResetScreenState() {
  CatchUp();
  ScreenState& s = State();
  Clear(s);
  SetHardwareCursor(0, 0);
  s.cursorStart = 6;
  s.cursorEnd = 7;
  s.writesSinceCheck = 0;
  ++s.writeCount;
}

}  // namespace tb
