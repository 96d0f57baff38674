/*
 * Checks the screen layer against a test backend by reading cell memory, the hardware cursor and
 * recorded tones after the operations. The fixture starts the library afresh for each test, so
 * windows, the stack and colours set by one test do not reach the next. Cursor and area geometry
 * count from 0, while RowText and AttrAt take columns and rows from 1, as window coordinates do.
 */
#include "tui/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/cell_memory.h"
#include "platform/testing/test_backend.h"
#include "tui/default_colours.h"
#include "tui/screen_areas.h"
#include "tui/screen_text.h"
#include "tui/test_support.h"

namespace tb {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { StartScreenLibraryForTest(); }

  // Makes window n the rectangle given and the current window.
  static void UseWindow(int16_t n, WindowRec rect) {
    // The table entry is written first, because PushWindow works out the window size from it. The
    // caller pops the window again when it needs the old one back.
    Screen().WindowTable[n] = rect;
    PushWindow(n);
  }

  static void FillScreen(char character, uint8_t attribute) {
    for (int row = 0; row < kScreenRows; ++row) {
      for (int column = 0; column < kScreenColumns; ++column) {
        WriteCell(column, row, Cell{static_cast<uint8_t>(character), attribute});
      }
    }
  }

  // Characters and attributes both go into the copy, so comparing two copies also catches a change
  // of colour.
  static std::string Cells() {
    std::string bytes;
    for (size_t i = 0; i < kCellMemorySize; ++i) bytes += static_cast<char>(ReadCellByte(i));
    return bytes;
  }
};

TEST_F(ScreenTest, StartsWithTheFixedWindowsAndTheNormalCursor) {
  const ScreenState& s = Screen();
  EXPECT_EQ(s.AdapterKind, 2);
  EXPECT_FALSE(s.SnowCheck);
  EXPECT_EQ(s.CurrentWindow, 0);
  EXPECT_EQ(s.TextAttr, 7);
  const std::vector<std::pair<int, std::array<int, 4>>> expected = {
      {0, {1, 1, 80, 25}}, {1, {1, 24, 80, 25}}, {2, {1, 1, 80, 25}},
      {6, {1, 1, 80, 22}}, {7, {1, 3, 80, 22}},  {31, {1, 1, 80, 25}}};
  for (const auto& [n, rect] : expected) {
    const WindowRec& w = s.WindowTable[n];
    EXPECT_EQ((std::array<int, 4>{w.Left, w.Top, w.Right, w.Bottom}), rect) << "window " << n;
  }
  EXPECT_EQ(s.CursorShape, 1);
  uint8_t start = 0;
  uint8_t end = 0;
  GetCursorScanLines(start, end);
  EXPECT_EQ(start, 6);
  EXPECT_EQ(end, 7);
  SetCursorShape(0);
  GetCursorScanLines(start, end);
  EXPECT_EQ(start, 0x20);
  SetCursorShape(3);  // no such shape
  EXPECT_EQ(s.CursorShape, 0);
}

TEST_F(ScreenTest, AMonochromeDisplayHasItsOwnCursorShapes) {
  SetTestAdapterKind(0);
  // The library takes the adapter kind in InitScreen, so the start made in SetUp has to be
  // repeated after changing it.
  InitScreen();
  EXPECT_EQ(Screen().AdapterKind, 0);
  uint8_t start = 0;
  uint8_t end = 0;
  GetCursorScanLines(start, end);
  EXPECT_EQ(start, 12);
  EXPECT_EQ(end, 13);
  SetCursorShape(2);
  GetCursorScanLines(start, end);
  EXPECT_EQ(start, 7);
  EXPECT_EQ(end, 13);
}

TEST_F(ScreenTest, GotoWindowXYAndReadCursorUseTheCurrentWindow) {
  struct Case {
    int16_t window;
    int x, y;
    int column, row;  // 0-based screen position
  };
  // In window 7, whose corner is column 1, row 3, position (3, 2) is column 1 + 3 - 2 = 2 and row
  // 3 + 2 - 2 = 3. Position (0, 0) gives -1 and 1, since nothing is clipped.
  const std::vector<Case> cases = {
      {1, 1, 1, 0, 23}, {1, 1, 2, 0, 24}, {7, 3, 2, 2, 3}, {0, 80, 25, 79, 24}, {7, 0, 0, -1, 1}};
  for (const Case& c : cases) {
    PushWindow(c.window);
    GotoWindowXY(c.x, c.y);
    // -9 is none of the expected positions, so a cursor that was never reported would show.
    int column = -9;
    int row = -9;
    GetHardwareCursor(column, row);
    EXPECT_EQ(Screen().CursorCol, c.column) << c.window << ": " << c.x << "," << c.y;
    EXPECT_EQ(Screen().CursorRow, c.row) << c.window << ": " << c.x << "," << c.y;
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
    PopWindow();
  }
  PushWindow(kLowerWorkWindow);
  SetHardwareCursor(10, 5);
  ReadCursor();
  EXPECT_EQ(Screen().CursorCol, 10);
  EXPECT_EQ(Screen().WindowX, 11);
  EXPECT_EQ(Screen().WindowY, 4);
}

TEST_F(ScreenTest, WriteTextSwitchesColoursInsideTheText) {
  GotoWindowXY(3, 2);
  Screen().TextAttr = 0x1E;
  // The lengths are given because the colour switch is a zero byte followed by an attribute, and
  // the zero would otherwise end the text.
  WriteText(std::string("ab\0\x0F", 4) + "word" + std::string("\0\x70", 2) + "rest");
  EXPECT_EQ(RowText(2, 3, 12), "abwordrest");
  const std::vector<uint8_t> attributes = {0x1E, 0x1E, 0x0F, 0x0F, 0x0F,
                                           0x0F, 0x70, 0x70, 0x70, 0x70};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(AttrAt(3 + i, 2), attributes[i]) << "cell " << i;
  EXPECT_EQ(AttrAt(13, 2), 7);
  // The call leaves TextAttr at 7, not at the 0x1E it began with or the last switch's 0x70.
  EXPECT_EQ(Screen().TextAttr, 7);
  EXPECT_EQ(Screen().WindowX, 13);
  int column = 0;
  int row = 0;
  GetHardwareCursor(column, row);
  EXPECT_EQ(column, 12);
  EXPECT_EQ(row, 1);

  // A switch at the very end has no attribute and ends the text; an empty text writes nothing.
  WriteText(std::string("x\0", 2));
  WriteText("");
  EXPECT_EQ(RowText(2, 13, 14), "x ");
  EXPECT_EQ(Screen().TextAttr, 7);
}

TEST_F(ScreenTest, WriteTextRunsOnIntoTheNextRowAndStopsAtTheEndOfTheScreen) {
  GotoWindowXY(79, 1);
  WriteText("wrap");
  EXPECT_EQ(RowText(1, 79, 80), "wr");
  EXPECT_EQ(RowText(2, 1, 2), "ap");
  // 78 + 4, four characters on from 0-based column 78, although the last two went to row 2.
  EXPECT_EQ(Screen().CursorCol, 82);  // not clipped

  GotoWindowXY(79, 25);
  WriteText("past the end");
  // Only two cells are left in cell memory here; the rest of the text is dropped, and row 1 below
  // shows that it does not start again at the top.
  EXPECT_EQ(RowText(25, 79, 80), "pa");
  EXPECT_EQ(RowText(1, 1, 80), std::string(78, ' ') + "wr");
}

TEST_F(ScreenTest, ClearToRowEndBlanksUpToTheWindowsRightEdgeOnly) {
  struct Case {
    WindowRec window;
    int x;
    int blanked;
  };
  const std::vector<Case> cases = {
      {{1, 1, 80, 25}, 80, 1},
      {{1, 1, 80, 25}, 81, 0},
      {{1, 1, 80, 25}, 1, 80},
      {{10, 5, 40, 12}, 1, 31},
      {{10, 5, 40, 12}, 32, 0},
      {{10, 5, 40, 12}, 0, 32},  // the cursor left of the window is not clipped
      {{1, 5, 200, 12}, 1, 0},   // more than a row: nothing
  };
  for (const Case& c : cases) {
    FillScreen('X', 7);
    UseWindow(2, c.window);
    GotoWindowXY(c.x, 1);
    Screen().TextAttr = 0x1F;
    ClearToRowEnd();
    const int row = c.window.Top;
    const std::string text = RowText(row);
    const int blanks = static_cast<int>(std::count(text.begin(), text.end(), ' '));
    EXPECT_EQ(blanks, c.blanked) << "window left " << int(c.window.Left) << ", x " << c.x;
    if (c.blanked > 0) {
      EXPECT_EQ(AttrAt(c.window.Left + c.x - 1, row), 0x1F);
    }
    EXPECT_EQ(Screen().WindowX, c.x);
    PopWindow();
  }
}

TEST_F(ScreenTest, TheWindowStackKeepsFifteenWindowsAboveItsBottom) {
  // Fifteen pushes fill the stack, so 16 and 17 are refused and 15 stays current. The top slot
  // holds 14, which is why the first pop returns 14.
  for (int16_t n = 1; n <= 17; ++n) PushWindow(n);
  EXPECT_EQ(Screen().CurrentWindow, 15);
  EXPECT_EQ(Screen().WindowStackTop, 15);
  for (int16_t expected = 14; expected >= 0; --expected) {
    PopWindow();
    EXPECT_EQ(Screen().CurrentWindow, expected);
  }
  PopWindow();  // at the bottom: the bottom entry again
  EXPECT_EQ(Screen().CurrentWindow, 0);
  EXPECT_EQ(Screen().WindowStackTop, 0);

  PushWindow(32);  // no such window
  PushWindow(-1);
  EXPECT_EQ(Screen().CurrentWindow, 0);
  EXPECT_EQ(Screen().WindowStackTop, 0);
}

TEST_F(ScreenTest, WindowSizesFollowTheCurrentWindow) {
  PushWindow(kLowerWorkWindow);
  EXPECT_EQ(Screen().WindowHeight, 20);
  EXPECT_EQ(Screen().WindowWidth, 80);
  // Only the sizes change here; they describe window 1 while window 7 is still current, until the
  // next push, pop or selection.
  WindowSize(kMessageWindow);
  EXPECT_EQ(Screen().WindowHeight, 2);
  EXPECT_EQ(Screen().CurrentWindow, kLowerWorkWindow);
  Screen().WindowTable[3] = WindowRec{40, 20, 10, 5};  // corners the wrong way round
  PushWindow(3);
  EXPECT_EQ(Screen().WindowHeight, 0);
  EXPECT_EQ(Screen().WindowWidth, 0);
  PopWindow();
  EXPECT_EQ(Screen().WindowHeight, 20);

  const int16_t before = SelectWindow(kMessageWindow);
  EXPECT_EQ(before, kLowerWorkWindow);
  EXPECT_EQ(Screen().WindowStackTop, 1);
  EXPECT_EQ(Screen().WindowHeight, 2);
}

TEST_F(ScreenTest, PrepareAreaCoversTheWindowOrItsFrame) {
  PrepareArea(kWorkWindow, false);
  EXPECT_EQ(Screen().AreaGeometry.StartOffset, 0);
  EXPECT_EQ(Screen().AreaGeometry.Rows, 22);
  EXPECT_EQ(Screen().AreaGeometry.Columns, 80);
  Screen().WindowTable[4] = WindowRec{10, 5, 40, 12};
  PrepareArea(4, true);
  EXPECT_EQ(Screen().AreaGeometry.StartOffset, 3 * 160 + 8 * 2);  // row 4, column 9
  // 12 - 5 + 3 = 10 rows and 40 - 10 + 3 = 33 columns: the window's own 8 by 31 cells and a frame
  // cell on each side.
  EXPECT_EQ(Screen().AreaGeometry.Rows, 10);
  EXPECT_EQ(Screen().AreaGeometry.Columns, 33);
  EXPECT_EQ(PreparedAreaBytes(), 10u * 33 * 2);
  // A number outside the table clears the geometry, so nothing is left to copy from the area
  // prepared before.
  PrepareArea(40, false);
  EXPECT_EQ(PreparedAreaBytes(), 0u);
}

TEST_F(ScreenTest, AreasAreSavedRestoredAndSwappedOnce) {
  Screen().WindowTable[4] = WindowRec{3, 2, 5, 3};
  GotoWindowXY(1, 1);
  for (int row = 1; row <= 4; ++row) {
    GotoWindowXY(2, row);
    Screen().TextAttr = static_cast<uint8_t>(0x10 + row);
    WriteText("abcde");
  }
  const std::string before = Cells();
  // 5 columns by 4 rows of two bytes; index 38 is therefore the last cell's character and 39 its
  // attribute.
  std::vector<uint8_t> saved(20 * 2);
  PrepareArea(4, true);  // columns 2 to 6, rows 1 to 4
  SaveArea(saved);
  EXPECT_EQ(saved[0], 'a');
  EXPECT_EQ(saved[1], 0x11);
  EXPECT_EQ(saved[38], 'e');
  EXPECT_EQ(saved[39], 0x14);

  SaveArea(saved);  // the geometry is used up: nothing happens
  Screen().TextAttr = 7;
  ClearWindow();
  std::vector<uint8_t> swapped = saved;
  PrepareArea(4, true);
  // One exchange does both jobs: the saved cells return to the screen and the buffer receives the
  // blanks they replace.
  SwapArea(swapped);
  EXPECT_EQ(Cells(), before);
  EXPECT_EQ(swapped[0], ' ');
  EXPECT_EQ(swapped[1], 7);

  PrepareArea(4, true);
  RestoreArea(swapped);
  EXPECT_EQ(RowText(1, 2, 6), "     ");
  PrepareArea(4, true);
  RestoreArea(saved);
  EXPECT_EQ(Cells(), before);
}

TEST_F(ScreenTest, AreaOperationsStayInsideTheBufferAndTheScreen) {
  FillScreen('X', 0x1E);
  // A framed area at the top-left corner begins before the cell memory.
  Screen().WindowTable[4] = WindowRec{1, 1, 4, 2};
  std::vector<uint8_t> buffer(6 * 4 * 2, 0xAA);
  PrepareArea(4, true);
  SaveArea(buffer);
  EXPECT_EQ(buffer[0], 0);            // off the screen reads as 0
  // One row of 6 cells and one more cell into the buffer, past the frame, is the window's own
  // first cell.
  EXPECT_EQ(buffer[6 * 2 + 2], 'X');  // row 1, column 1
  PrepareArea(4, true);
  RestoreArea(std::vector<uint8_t>(buffer.size(), 'o'));
  EXPECT_EQ(RowText(1, 1, 6),
            "ooooo"
            "X");

  // A buffer shorter than the area gets only its own length.
  std::vector<uint8_t> small(10, 0xAA);
  std::vector<uint8_t> guarded(small);
  // The bytes after the tenth act as a guard: the span covers only five cells, and 0xBB must
  // survive behind them.
  guarded.resize(16, 0xBB);
  PrepareArea(kWorkWindow, false);
  SaveArea(std::span<uint8_t>(guarded.data(), small.size()));
  EXPECT_EQ(guarded[9], ReadCellByte(9));
  EXPECT_EQ(guarded[10], 0xBB);
}

TEST_F(ScreenTest, WindowsOffTheScreenDrawNothing) {
  FillScreen('.', 7);
  const std::string before = Cells();
  for (const WindowRec rect :
       {WindowRec{250, 250, 255, 255}, WindowRec{0, 0, 0, 0}, WindowRec{81, 26, 255, 255}}) {
    UseWindow(9, rect);
    GotoWindowXY(1, 1);
    WriteText("text");
    ClearToRowEnd();
    ScrollWindowUp();
    ClearWindow();
    HighlightCells(0x70, 80);
    RestoreCells();
    // Even the largest of the three areas, 177 by 232 framed cells, fits, so the buffer does not
    // limit the copy.
    std::vector<uint8_t> buffer(300 * 300 * 2);
    PrepareArea(9, true);
    SaveArea(buffer);
    PrepareArea(9, true);
    RestoreArea(buffer);
    PopWindow();
  }
  EXPECT_EQ(Cells(), before);
}

TEST_F(ScreenTest, ScrollAndClearUseTheWindowsCorners) {
  FillScreen('X', 7);
  UseWindow(2, WindowRec{2, 2, 4, 4});
  for (int y = 1; y <= 3; ++y) {
    GotoWindowXY(1, y);
    WriteText(std::string(3, static_cast<char>('0' + y)));
  }
  // Set before the scroll, because the row that opens at the bottom takes this attribute.
  Screen().TextAttr = 0x30;
  ScrollWindowUp();
  EXPECT_EQ(RowText(2, 1, 5), "X222X");
  EXPECT_EQ(RowText(3, 1, 5), "X333X");
  EXPECT_EQ(RowText(4, 1, 5), "X   X");
  EXPECT_EQ(AttrAt(3, 4), 0x30);
  EXPECT_EQ(RowText(5, 1, 5), "XXXXX");

  GotoWindowXY(3, 3);
  ClearWindow();
  for (int row = 2; row <= 4; ++row) EXPECT_EQ(RowText(row, 1, 5), "X   X");
  EXPECT_EQ(RowText(1, 1, 5), "XXXXX");
  EXPECT_EQ(Screen().CursorCol, 1);
  EXPECT_EQ(Screen().CursorRow, 1);
}

TEST_F(ScreenTest, HighlightedCellsGetTheirOwnAttributesBack) {
  GotoWindowXY(5, 3);
  Screen().TextAttr = 0x1E;
  WriteText("abc");
  // WriteText left the cursor behind the text. Highlighting starts at the cursor, and RestoreCells
  // needs it in the same place, so it is not moved in between.
  GotoWindowXY(4, 3);
  HighlightCells(0x70, 3);
  EXPECT_EQ(AttrAt(4, 3), 0x70);
  EXPECT_EQ(AttrAt(6, 3), 0x70);
  EXPECT_EQ(AttrAt(7, 3), 0x1E);
  EXPECT_EQ(RowText(3, 4, 7), " abc");
  RestoreCells();
  EXPECT_EQ(AttrAt(4, 3), 7);
  EXPECT_EQ(AttrAt(5, 3), 0x1E);

  // A second highlight replaces the saved attributes, so the first had to be restored by now.
  GotoWindowXY(1, 25);
  HighlightCells(0x70, 200);  // at most 80 cells, and none past the screen
  EXPECT_EQ(Screen().HighlightSave.Count, 80);
  EXPECT_EQ(AttrAt(80, 25), 0x70);
}

TEST_F(ScreenTest, DefaultColoursFollowTheDisplay) {
  SetDefaultColours();
  EXPECT_EQ(Screen().Colours[3], 0x70);
  EXPECT_EQ(Screen().Colours[4], 0x04);
  EXPECT_EQ(Screen().Colours[36], 0x03);
  SetTestAdapterKind(0);
  // InitScreen clears the colour table and takes the new adapter kind, so the defaults are set
  // again after it.
  InitScreen();
  SetDefaultColours();
  EXPECT_EQ(Screen().Colours[3], 0x70);
  EXPECT_EQ(Screen().Colours[4], 0x07);
  EXPECT_EQ(Screen().Colours[35], 0x0F);
}

TEST_F(ScreenTest, BeepSoundsOneTone) {
  Beep(880, 150);
  ASSERT_EQ(RecordedTones().size(), 1u);
  EXPECT_EQ(RecordedTones()[0].frequencyHz, 880u);
  EXPECT_EQ(RecordedTones()[0].durationMs, 150u);
}

TEST_F(ScreenTest, Upgrade34WritesThroughTheFirmwareWithoutDirectVideo) {
  StartScreenLibraryForTest(LibraryCopy::kUpgrade34);
  EXPECT_TRUE(Screen().DirectVideo);
  Screen().DirectVideo = false;
  GotoWindowXY(10, 4);
  // Length 5 covers ok, the zero, 0x1F and the exclamation mark; only three of the bytes are
  // shown, so the cursor moves from column 9 to 12.
  WriteText(std::string("ok\0\x1F!", 5));
  EXPECT_EQ(RowText(4, 10, 12), "ok!");
  EXPECT_EQ(AttrAt(11, 4), 7);
  EXPECT_EQ(AttrAt(12, 4), 0x1F);
  int column = 0;
  int row = 0;
  GetHardwareCursor(column, row);
  EXPECT_EQ(column, 12);
  EXPECT_EQ(row, 3);
}

TEST_F(ScreenTest, WriteTextOnScreenLeavesTheCallersWindowAndCursor) {
  PushWindow(kLowerWorkWindow);
  GotoWindowXY(5, 6);
  Screen().TextAttr = 0x1E;
  // Row 23 lies below window 7, so the position counts on the whole screen and not in the current
  // window.
  WriteTextOnScreen(70, 23, std::string("\0\x70", 2) + "here");
  EXPECT_EQ(RowText(23, 70, 73), "here");
  EXPECT_EQ(AttrAt(70, 23), 0x70);
  const ScreenState& s = Screen();
  EXPECT_EQ(s.CurrentWindow, kLowerWorkWindow);
  EXPECT_EQ(s.WindowStackTop, 1);
  EXPECT_EQ(s.WindowX, 5);
  EXPECT_EQ(s.CursorRow, 7);
  EXPECT_EQ(s.TextAttr, 0x1E);
  EXPECT_EQ(s.CursorShape, 1);
  int column = 0;
  int row = 0;
  GetHardwareCursor(column, row);
  EXPECT_EQ(column, 4);
  EXPECT_EQ(row, 7);
}

}  // namespace
}  // namespace tb
