/*
 * Fills the screen with x, draws the title box and reads all 25 rows back, so that a cell left
 * uncleared or drawn out of place is noticed. Colours are sampled at three columns of the box's
 * rows.
 */
#include "tui/title_box.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "tui/message_area.h"
#include "tui/screen.h"
#include "tui/screen_text.h"
#include "tui/test_support.h"

namespace tb {
namespace {

TEST(TitleBoxTest, DrawsTheBoxOnAClearedScreenWithTheVersionData) {
  StartScreenLibraryForTest();
  // The first two values are the ones expected below: 0x03 for the frame and 0x0C for the text.
  SetUIColours(0x03, 0x0C, 0x04, 0x8F, 0x02, 0x05, 0x70, 0x74, false);
  GotoWindowXY(1, 1);
  // One text of 2000 cells covers the screen, since WriteText runs on from row to row.
  WriteText(std::string(80 * 25, 'x'));

  ShowTitleBox();

  const std::string rule = std::string(32, '\xCD');
  const std::string expected[] = {
      Cp437("╔") + rule + Cp437("╗"), Cp437("║") + "      V O D I R A V O Z O       " + Cp437("║"),
      Cp437("╠") + rule + Cp437("╣"), Cp437("║") + " Version 3.09       August 1989 " + Cp437("║"),
      Cp437("╠") + rule + Cp437("╣"), Cp437("║") + "            Velmora             " + Cp437("║"),
      Cp437("╚") + rule + Cp437("╝"),
  };
  for (int row = 1; row <= 25; ++row) {
    SCOPED_TRACE(row);
    const int line = row - 5;
    if (line < 0 || line >= 7) {
      EXPECT_EQ(RowText(row), std::string(80, ' '));
      continue;
    }
    // 22 blanks, 34 cells of box and 24 blanks make up the 80 columns.
    EXPECT_EQ(RowText(row), std::string(22, ' ') + expected[line] + std::string(24, ' '));
    EXPECT_EQ(AttrAt(23, row), 0x03);
    EXPECT_EQ(AttrAt(56, row), 0x03);
    // Odd lines hold text, and column 40 lies between the bars at 23 and 56.
    EXPECT_EQ(AttrAt(40, row), line % 2 == 1 ? 0x0C : 0x03);
  }
  EXPECT_EQ(Screen().CursorShape, 0);

  const VersionState& v = VersionInfo();
  EXPECT_EQ(v.VersionLine.Length(), 32);
  EXPECT_EQ(v.VersionMajor, 3);
  EXPECT_EQ(v.VersionMinor, 9);
  EXPECT_EQ(v.VersionYear, 1989);
  EXPECT_EQ(v.VersionMonth, 8);
}

}  // namespace
}  // namespace tb
