/*
 * Pins down the cell memory through its public calls: bounds, blank start, the firmware's scroll
 * and character write, and the cursor. The first tests compare chosen cells with values worked out
 * by hand. The last one makes the same seeded random operations on the cell memory and on a simple
 * array model, then compares all 4000 bytes, so an operation added there must be made on both
 * sides with the same arguments.
 */
#include "platform/cell_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>

#include "platform/host_backend.h"
#include "platform/testing/test_backend.h"

namespace tb {
namespace {

class CellMemoryTest : public ::testing::Test {
 protected:
  // StartsBlankInAttributeSeven holds only if this leaves a blank screen, whatever tests ran
  // before it in the same process.
  void SetUp() override { StartTestPlatform(); }
};

TEST_F(CellMemoryTest, CellMemoryIsBounded) {
  // Offset 3998 is the character of the bottom right cell, the in-range neighbour that must keep
  // its value while the writes beyond it are dropped.
  WriteCellByte(kCellMemorySize - 2, 'Z');
  WriteCellByte(kCellMemorySize, 'X');  // past the end: dropped
  // The largest size_t: a bounds check that added 1 to the offset would wrap to 0 and let it
  // through.
  WriteCellByte(static_cast<size_t>(-1), 'X');
  EXPECT_EQ(ReadCellByte(kCellMemorySize - 2), 'Z');
  EXPECT_EQ(ReadCellByte(kCellMemorySize), 0);
  // Column and row must each be checked, not just the offset: column 80 of row 0 works out to
  // offset 160, which is column 0 of row 1, and column -1 of row 3 to 478, the end of row 2.
  WriteCell(80, 0, Cell{'X', 1});
  WriteCell(-1, 3, Cell{'X', 1});
  WriteCell(0, 25, Cell{'X', 1});
  // Off the screen the character reads as 0, not as the ' ' that a default Cell holds.
  EXPECT_EQ(ReadCell(80, 0).character, 0);
  EXPECT_EQ(ReadCell(0, 1).character, ' ');  // column 80 of row 0 did not wrap into row 1
  // 24 * 160 + 79 * 2 = 3998, so this replaces the 'Z' written above.
  WriteCell(79, 24, Cell{'Q', 0x1e});
  EXPECT_EQ(ReadCellByte(3998), 'Q');
  EXPECT_EQ(ReadCellByte(3999), 0x1e);
  EXPECT_EQ(ScreenRow(24).back(), 'Q');
}

TEST_F(CellMemoryTest, StartsBlankInAttributeSeven) {
  EXPECT_EQ(ScreenRow(0), std::string(80, ' '));
  EXPECT_EQ(ReadCell(40, 12).attribute, 7);
  // Starting from -1 shows that the zeros expected below come from the call.
  int column = -1, row = -1;
  GetHardwareCursor(column, row);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(DetectAdapterKind(), 2);
  SetTestAdapterKind(0);
  EXPECT_EQ(DetectAdapterKind(), 0);
}

// Fills each row with its own letter: row 0 'A', row 1 'B', ...
void FillRows() {
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      // Row 24 gets 'Y'. After a scroll, the letter in a cell tells which row it came from.
      WriteCell(column, row, Cell{static_cast<uint8_t>('A' + row), 7});
    }
  }
}

TEST_F(CellMemoryTest, FirmwareScrollMovesOnlyTheRectangle) {
  FillRows();
  // Columns 10 to 19 of rows 2 to 4 move up by one: row 2 takes 'D' from row 3, row 3 takes 'E'
  // from row 4, and row 4 comes in blank instead of taking 'F' from outside the rectangle.
  FirmwareScrollUp(10, 2, 19, 4, 1, 0x70);
  EXPECT_EQ(ReadCell(10, 2).character, 'D');
  EXPECT_EQ(ReadCell(19, 3).character, 'E');
  EXPECT_EQ(ReadCell(10, 4).character, ' ');
  EXPECT_EQ(ReadCell(10, 4).attribute, 0x70);
  EXPECT_EQ(ReadCell(9, 2).character, 'C');   // left of the rectangle
  EXPECT_EQ(ReadCell(20, 2).character, 'C');  // right of it
  EXPECT_EQ(ReadCell(10, 5).character, 'F');  // below it
}

TEST_F(CellMemoryTest, FirmwareScrollBlanksAndClips) {
  FillRows();
  FirmwareScrollUp(0, 23, 79, 24, 0, 0x17);  // 0 lines: blank the rectangle
  EXPECT_EQ(ScreenRow(23), std::string(80, ' '));
  EXPECT_EQ(ReadCell(79, 24).attribute, 0x17);
  EXPECT_EQ(ReadCell(0, 22).character, 'W');
  FillRows();
  // Clipping leaves rows 20 to 24 at full width, so row 20 takes 'V' from row 21 and only row 24
  // comes in blank.
  FirmwareScrollUp(-5, 20, 200, 99, 1, 7);  // clipped to the screen
  EXPECT_EQ(ReadCell(0, 20).character, 'V');
  EXPECT_EQ(ScreenRow(24), std::string(80, ' '));
  FirmwareScrollUp(0, 0, 79, 24, 30, 7);  // more lines than rows: all blank
  EXPECT_EQ(ScreenRow(0), std::string(80, ' '));
  FirmwareScrollUp(50, 5, 40, 9, 1, 7);  // empty rectangle: nothing
}

TEST_F(CellMemoryTest, FirmwareWriteAtCursorLeavesCursor) {
  SetHardwareCursor(5, 7);
  FirmwareWriteCharAttr('x', 0x4f);
  EXPECT_EQ(ReadCell(5, 7).character, 'x');
  EXPECT_EQ(ReadCell(5, 7).attribute, 0x4f);
  int column = 0, row = 0;
  GetHardwareCursor(column, row);
  EXPECT_EQ(column, 5);
  EXPECT_EQ(row, 7);
  SetHardwareCursor(90, 30);  // off the screen: kept, writes dropped
  FirmwareWriteCharAttr('y', 7);
  GetHardwareCursor(column, row);
  EXPECT_EQ(column, 90);
  EXPECT_EQ(row, 30);
  SetCursorScanLines(0x20, 0);
  uint8_t start = 0, end = 0;
  GetCursorScanLines(start, end);
  EXPECT_EQ(start, 0x20);
  EXPECT_EQ(end, 0);
}

// The cell memory as a plain 4000-byte array, changed as the operations are specified.
struct PlainScreen {
  std::array<uint8_t, kCellMemorySize> bytes{};
  PlainScreen() {
    // The model must start as the platform does, since the random mix may leave some cells
    // untouched.
    for (size_t i = 0; i < bytes.size(); i += 2) {
      bytes[i] = ' ';
      bytes[i + 1] = 7;
    }
  }
  void Put(int column, int row, uint8_t character, uint8_t attribute) {
    if (column < 0 || column >= kScreenColumns || row < 0 || row >= kScreenRows) return;
    bytes[static_cast<size_t>(row * kScreenColumns + column) * 2] = character;
    bytes[static_cast<size_t>(row * kScreenColumns + column) * 2 + 1] = attribute;
  }
  // Makes no bounds check: the caller passes a cell on the screen, as ScrollUp does once it has
  // clipped its corners.
  Cell At(int column, int row) const {
    const size_t offset = static_cast<size_t>(row * kScreenColumns + column) * 2;
    return Cell{bytes[offset], bytes[offset + 1]};
  }
  void ScrollUp(int left, int top, int right, int bottom, int lines, uint8_t attribute) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, kScreenColumns - 1);
    bottom = std::min(bottom, kScreenRows - 1);
    if (left > right || top > bottom) return;
    // Either case becomes the full height, so that no row finds a source and all turn blank: with
    // top 2 and bottom 4, both 0 and 7 lines become 3.
    if (lines <= 0 || lines > bottom - top) lines = bottom - top + 1;
    // Going from the top down, each row is read before it is overwritten, so no second copy is
    // needed.
    for (int row = top; row <= bottom; ++row) {
      for (int column = left; column <= right; ++column) {
        const Cell from = row + lines <= bottom ? At(column, row + lines) : Cell{' ', attribute};
        Put(column, row, from.character, from.attribute);
      }
    }
  }
};

// Runs of cells, scrolls of whole and of part rows, and byte writes, in a long random mix: the
// memory always reads as the plain array does, by byte, by cell and as a whole.
TEST_F(CellMemoryTest, RunsAndScrollsAgreeWithAPlainCellArray) {
  PlainScreen plain;
  // A fixed seed, so that a failing mix can be run again.
  std::mt19937 random(7);
  // Both ends are included, and `low` must not exceed `high`.
  auto pick = [&](int low, int high) {
    return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
  };
  for (int step = 0; step < 3000; ++step) {
    // Rows reach one beyond each edge and columns three, so runs also start off the screen on
    // either side.
    const int row = pick(-1, kScreenRows);
    const int column = pick(-3, kScreenColumns + 2);
    const uint8_t attribute = static_cast<uint8_t>(pick(0, 255));
    switch (pick(0, 4)) {
      case 0: {
        // Up to 90 characters, more than the 80 of a row, so a run can pass the right edge from
        // any column.
        const std::string text(static_cast<size_t>(pick(1, 90)), static_cast<char>(pick(33, 126)));
        WriteCharacters(column, row, text.data(), static_cast<int>(text.size()), attribute);
        for (size_t i = 0; i < text.size(); ++i) {
          plain.Put(column + static_cast<int>(i), row, static_cast<uint8_t>(text[i]), attribute);
        }
        break;
      }
      case 1: {
        // Counts of -2 to 0 must write nothing, just as the model's loop does not run for them.
        const int count = pick(-2, 90);
        const uint8_t character = static_cast<uint8_t>(pick(0, 255));
        FillCells(column, row, count, Cell{character, attribute});
        for (int i = 0; i < count; ++i) plain.Put(column + i, row, character, attribute);
        break;
      }
      case 2: {  // the whole width, as the message region scrolls
        const int top = pick(0, 24), bottom = pick(top, 26), lines = pick(0, 3);
        FirmwareScrollUp(0, top, kScreenColumns - 1, bottom, lines, attribute);
        plain.ScrollUp(0, top, kScreenColumns - 1, bottom, lines, attribute);
        break;
      }
      case 3: {
        const int left = pick(-2, 79), right = pick(left, 82);
        const int top = pick(0, 24), bottom = pick(top, 24), lines = pick(0, 3);
        FirmwareScrollUp(left, top, right, bottom, lines, attribute);
        plain.ScrollUp(left, top, right, bottom, lines, attribute);
        break;
      }
      default: {
        // A single byte may change a character without its attribute, or the reverse, which the
        // cell calls above never do.
        const size_t offset = static_cast<size_t>(pick(0, kCellMemorySize - 1));
        WriteCellByte(offset, attribute);
        plain.bytes[offset] = attribute;
        break;
      }
    }
  }
  // Stops at the first difference and prints its offset.
  for (size_t offset = 0; offset < kCellMemorySize; ++offset) {
    ASSERT_EQ(ReadCellByte(offset), plain.bytes[offset]) << offset;
  }
  EXPECT_EQ(std::memcmp(CellMemory(), plain.bytes.data(), kCellMemorySize), 0);
  EXPECT_EQ(ReadCell(79, 24).attribute, plain.At(79, 24).attribute);
}

}  // namespace
}  // namespace tb
