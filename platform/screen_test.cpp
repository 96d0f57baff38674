/*
 * Drives the screen functions on a test back end and reads the results back as cells, raw bytes or
 * whole rows. The cases sit mostly at the edges: offsets past the end, coordinates just off the 80
 * by 25 screen, and scroll rectangles that are clipped, empty or blanked whole. The screen state
 * is static and outlives a test, so each one begins by starting the platform anew.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include "platform/test_backend.h"

namespace tb {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { StartTestPlatform(); }
};

TEST_F(ScreenTest, CellMemoryIsBounded) {
  WriteCellByte(kCellMemorySize - 2, 'Z');
  WriteCellByte(kCellMemorySize, 'X');  // past the end: dropped
  // The largest size_t, which would slip past a bounds check that added to the offset first.
  WriteCellByte(static_cast<size_t>(-1), 'X');
  EXPECT_EQ(ReadCellByte(kCellMemorySize - 2), 'Z');
  EXPECT_EQ(ReadCellByte(kCellMemorySize), 0);
  WriteCell(80, 0, Cell{'X', 1});
  WriteCell(-1, 3, Cell{'X', 1});
  WriteCell(0, 25, Cell{'X', 1});
  EXPECT_EQ(ReadCell(80, 0).character, 0);
  EXPECT_EQ(ReadCell(0, 1).character, ' ');  // column 80 of row 0 did not wrap into row 1
  WriteCell(79, 24, Cell{'Q', 0x1e});
  // Row 24, column 79 is 24 * 160 + 79 * 2 = 3998, with its attribute in the byte after.
  EXPECT_EQ(ReadCellByte(3998), 'Q');
  EXPECT_EQ(ReadCellByte(3999), 0x1e);
  EXPECT_EQ(ScreenRow(24).back(), 'Q');
}

TEST_F(ScreenTest, StartsBlankInAttributeSeven) {
  EXPECT_EQ(ScreenRow(0), std::string(80, ' '));
  EXPECT_EQ(ReadCell(40, 12).attribute, 7);
  int column = -1, row = -1;
  GetHardwareCursor(column, row);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(DetectAdapterKind(), 2);
  // The kind is asked of the back end on each call, so a change shows at once.
  SetTestAdapterKind(0);
  EXPECT_EQ(DetectAdapterKind(), 0);
}

// Fills each row with its own letter: row 0 'A', row 1 'B', ...
void FillRows() {
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      WriteCell(column, row, Cell{static_cast<uint8_t>('A' + row), 7});
    }
  }
}

// Rows 2 to 4 hold 'C', 'D' and 'E'. One line up leaves 'D' in row 2 and 'E' in row 3, and row 4
// is blanked in the given attribute.
TEST_F(ScreenTest, FirmwareScrollMovesOnlyTheRectangle) {
  FillRows();
  FirmwareScrollUp(10, 2, 19, 4, 1, 0x70);
  EXPECT_EQ(ReadCell(10, 2).character, 'D');
  EXPECT_EQ(ReadCell(19, 3).character, 'E');
  EXPECT_EQ(ReadCell(10, 4).character, ' ');
  EXPECT_EQ(ReadCell(10, 4).attribute, 0x70);
  EXPECT_EQ(ReadCell(9, 2).character, 'C');   // left of the rectangle
  EXPECT_EQ(ReadCell(20, 2).character, 'C');  // right of it
  EXPECT_EQ(ReadCell(10, 5).character, 'F');  // below it
}

TEST_F(ScreenTest, FirmwareScrollBlanksAndClips) {
  FillRows();
  FirmwareScrollUp(0, 23, 79, 24, 0, 0x17);  // 0 lines: blank the rectangle
  EXPECT_EQ(ScreenRow(23), std::string(80, ' '));
  EXPECT_EQ(ReadCell(79, 24).attribute, 0x17);
  EXPECT_EQ(ReadCell(0, 22).character, 'W');
  // Filled again because the scroll above blanked rows 23 and 24.
  FillRows();
  FirmwareScrollUp(-5, 20, 200, 99, 1, 7);  // clipped to the screen
  // Clipping leaves rows 20 to 24 at full width, so row 20 takes the 'V' of row 21.
  EXPECT_EQ(ReadCell(0, 20).character, 'V');
  EXPECT_EQ(ScreenRow(24), std::string(80, ' '));
  FirmwareScrollUp(0, 0, 79, 24, 30, 7);  // more lines than rows: all blank
  EXPECT_EQ(ScreenRow(0), std::string(80, ' '));
  FirmwareScrollUp(50, 5, 40, 9, 1, 7);  // empty rectangle: nothing
}

TEST_F(ScreenTest, FirmwareWriteAtCursorLeavesCursor) {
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
  // A start line beyond the end line is stored as given; neither value is adjusted to fit the
  // other.
  SetCursorScanLines(0x20, 0);
  uint8_t start = 0, end = 0;
  GetCursorScanLines(start, end);
  EXPECT_EQ(start, 0x20);
  EXPECT_EQ(end, 0);
}

}  // namespace
}  // namespace tb
