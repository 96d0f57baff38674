/*
 * Checks where the pop-up windows stand, what their prepared images contain and how the arrow keys
 * move them. The fixture starts every unit afresh for one library copy; Configure then sets
 * colours and positions and builds the layouts from them. Tests read rectangles from the shared
 * window table, images from the state of each unit, and drawn results from the cell memory. The
 * moving tests depend on an order: configure, show the image, push the window, set LastKey, then
 * call MoveWindowByArrow, which works on the current window.
 */
#include "tui/list_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/calculator.h"
#include "tui/calendar.h"
#include "tui/default_colours.h"
#include "tui/help_viewer.h"
#include "tui/library_config.h"
#include "tui/popup_test_support.h"
#include "tui/screen.h"
#include "tui/screen_text.h"
#include "tui/window_positions.h"

namespace tb {
namespace {

// The corners are 1-based and inclusive and leave out the frame: {48, 2, 75, 11} is 28 columns by
// 10 rows, since 75 - 48 + 1 = 28.
std::vector<int> Rect(int16_t window) {
  const WindowRec& w = Screen().WindowTable[window];
  return {w.Left, w.Top, w.Right, w.Bottom};
}

// Gives one CP437 byte per column, so the result compares directly with a literal passed through
// Cp437(). Rows and columns of an image count from 0, and row 0 of a framed image is its title
// row.
std::string ImageRow(const ScreenImage& image, int row) {
  std::string text;
  for (int x = 0; x < image.Columns; ++x) text += static_cast<char>(ImageCharacter(image, x, row));
  return text;
}

class ListWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override { StartUnits(LibraryCopy::kUpgrade23); }

  // Static and callable again inside a test, either to switch to the other library copy or to drop
  // what an earlier case left behind.
  static void StartUnits(LibraryCopy copy) {
    StartScreenLibraryForTest(copy);
    InitDates();
    InitCalculator();
    InitHelpViewer();
    InitListWindows();
  }

  // The configured positions and the colour display's default colours, as upgrade23 has them
  // once its configuration is loaded.
  static void Configure(const WindowPositions& positions) {
    // Colours and positions both go in before BuildWindowLayouts, because the tests expect the
    // rectangles and the image attributes to show them straight afterwards.
    SetDefaultColours();
    ApplyWindowPositions(positions);
    BuildWindowLayouts();
  }
};

// These are the places before any configuration is applied, so Configure is deliberately not
// called here.
TEST_F(ListWindowsTest, StartUpPlacesEveryWindowFromItsCurrentCorner) {
  EXPECT_EQ(Rect(kCalendarWindow), (std::vector<int>{48, 2, 75, 11}));
  EXPECT_EQ(Rect(kHelpWindow), (std::vector<int>{5, 5, 62, 15}));
  EXPECT_EQ(Rect(kCalculatorWindow), (std::vector<int>{25, 8, 42, 22}));
  // The registers lie inside the calculator, one column right of and two rows below its corner: 25
  // + 1 = 26 and 8 + 2 = 10.
  EXPECT_EQ(Rect(kRegistersWindow), (std::vector<int>{26, 10, 41, 19}));
  EXPECT_EQ(Rect(kGroupItemWindow), (std::vector<int>{1, 1, 59, 10}));
  // The two panes share the picker's rows and split its 59 columns: 26 for groups, one for the
  // divider at column 27, and 32 for items.
  EXPECT_EQ(Rect(kGroupPaneWindow), (std::vector<int>{1, 1, 26, 10}));
  EXPECT_EQ(Rect(kItemPaneWindow), (std::vector<int>{28, 1, 59, 10}));
  EXPECT_EQ(Rect(kAccountPickWindow), (std::vector<int>{1, 1, 20, 12}));
  EXPECT_EQ(Rect(kSearchFormWindow), (std::vector<int>{1, 1, 50, 7}));
  const ListWindowsState& l = ListWindowsUnit();
  // A page is as many rows as its window is high: rows 1 to 10 give 10, and the account window's
  // rows 1 to 12 give 12.
  EXPECT_EQ(l.GroupPageRows, 10);
  EXPECT_EQ(l.ItemPageRows, 10);
  EXPECT_EQ(l.AccountPageRows, 12);
  EXPECT_TRUE(l.GroupListDirty);
}

TEST_F(ListWindowsTest, ConfiguredCornersPlaceTheWindowsAndComeBackUnchanged) {
  Configure(kDefaultWindowPositions);
  // Only the corner differs from start-up; the size stays 59 by 10, so corner (2, 2) ends at 2 +
  // 58 = 60 and 2 + 9 = 11.
  EXPECT_EQ(Rect(kGroupItemWindow), (std::vector<int>{2, 2, 60, 11}));
  EXPECT_EQ(Rect(kGroupPaneWindow), (std::vector<int>{2, 2, 27, 11}));
  EXPECT_EQ(Rect(kItemPaneWindow), (std::vector<int>{29, 2, 60, 11}));
  EXPECT_EQ(Rect(kHelpWindow), (std::vector<int>{11, 6, 68, 16}));
  // Windows 3 and 4 have the sizes that the calculator and its registers have at start-up, and
  // again the second corner is (1, 2) away from the first.
  EXPECT_EQ(Rect(3), (std::vector<int>{15, 6, 32, 20}));
  EXPECT_EQ(Rect(4), (std::vector<int>{16, 8, 31, 17}));
  EXPECT_EQ(Rect(kAccountPickWindow), (std::vector<int>{29, 5, 48, 16}));
  EXPECT_EQ(Rect(kSearchFormWindow), (std::vector<int>{15, 14, 64, 20}));
  EXPECT_EQ(Rect(kCalendarWindow), (std::vector<int>{48, 2, 75, 11}));
  // Reading the positions back must give what was applied, otherwise saving an untouched
  // configuration would shift windows.
  const WindowPositions back = CurrentWindowPositions();
  for (size_t i = 0; i < back.size(); ++i) {
    EXPECT_EQ(back[i].Column, kDefaultWindowPositions[i].Column) << i;
    EXPECT_EQ(back[i].Row, kDefaultWindowPositions[i].Row) << i;
  }

  // A changed corner shifts the other corners with it and leaves the images as they were.
  const ListWindowsState before = ListWindowsUnit();
  WindowPositions moved = kDefaultWindowPositions;
  // Entry 0 places the group and item picker and entry 4 the search form, as the rectangles below
  // show. With the corner at column 5, the item pane starts at 5 + 27 = 32.
  moved[0] = {5, 7};
  moved[4] = {20, 10};
  Configure(moved);
  EXPECT_EQ(Rect(kGroupItemWindow), (std::vector<int>{5, 7, 63, 16}));
  EXPECT_EQ(Rect(kItemPaneWindow), (std::vector<int>{32, 7, 63, 16}));
  EXPECT_EQ(Rect(kSearchFormWindow), (std::vector<int>{20, 10, 69, 16}));
  // An image holds cells only and no screen position, so rebuilding the layouts at another corner
  // has to give identical cells.
  EXPECT_EQ(ListWindowsUnit().GroupItemImage.Cells, before.GroupItemImage.Cells);
  EXPECT_EQ(ListWindowsUnit().SearchCriteriaImage.Cells, before.SearchCriteriaImage.Cells);

  // Positions off the screen from a damaged configuration are kept as they are; nothing drawn
  // for such a window lands outside the cell memory.
  moved[1] = {250, 240};
  Configure(moved);
  EXPECT_EQ(CurrentWindowPositions()[1].Column, 250);
  ToggleWindowImage(kHelpWindow);
  ToggleWindowImage(kHelpWindow);
}

TEST_F(ListWindowsTest, HeadersImagesAndTheirColours) {
  Configure(kDefaultWindowPositions);
  const ListWindowsState& l = ListWindowsUnit();
  // The expected texts are written with box characters and converted, because the headers are
  // stored as CP437 with one byte per column.
  EXPECT_EQ(
      l.RegisterListHeader,
      Cp437("Date ════  Description ═════════════════════════ Cat. ══════ Amount ═══ Balance"));
  EXPECT_EQ(
      l.AccountListHeader,
      Cp437("═════ Account Name ════════ Number ═════════  Type ══════ Records ═══ Balance ═"));
  EXPECT_EQ(
      l.BillListHeader,
      Cp437("═════ Description ════════ Due  ═════════ Pay By ═══ Amount Due ═════ Balance ═"));

  const ScreenImage& groups = l.GroupItemImage;
  // The image is the window plus a frame cell on each side, 59 + 2 by 10 + 2, with two bytes per
  // cell for character and attribute.
  ASSERT_EQ(groups.Cells.size(), 61u * 12u * 2u);
  EXPECT_EQ(ImageRow(groups, 0),
            Cp437("╒════════» GROUPS «════════╤════════════» ITEMS «═══════════╕"));
  EXPECT_EQ(ImageRow(groups, 10),
            Cp437("│                          │                                │"));
  EXPECT_EQ(ImageRow(groups, 11),
            Cp437("╘══════════════════════════╧═════════════════ ESC to Exit ══╛"));
  // In an attribute the low four bits are the text colour and the high bits the background, so
  // 0x30 is black on cyan. Frame, divider and title share it while each pane has a colour of its
  // own.
  EXPECT_EQ(ImageAttribute(groups, 10, 0), 0x30);  // title row: slot 17
  EXPECT_EQ(ImageAttribute(groups, 0, 5), 0x30);   // frame
  EXPECT_EQ(ImageAttribute(groups, 27, 5), 0x30);  // the panes' divider
  EXPECT_EQ(ImageAttribute(groups, 1, 5), 0x0C);   // groups pane: slot 21
  EXPECT_EQ(ImageAttribute(groups, 26, 5), 0x0C);
  EXPECT_EQ(ImageAttribute(groups, 28, 5), 0x0B);   // items pane: slot 22
  EXPECT_EQ(ImageAttribute(groups, 50, 11), 0x30);  // a blank of the bottom row

  const ScreenImage& accounts = l.AccountPickImage;
  // The account window is 20 by 12 inside, which gives 22 by 14 with the frame.
  ASSERT_EQ(accounts.Cells.size(), 22u * 14u * 2u);
  EXPECT_EQ(ImageRow(accounts, 0), Cp437("╒════» ACCOUNTS «════╕"));
  EXPECT_EQ(ImageRow(accounts, 13), Cp437("╘════════════════════╛"));
  EXPECT_EQ(ImageAttribute(accounts, 6, 0), 0x1E);
  EXPECT_EQ(ImageAttribute(accounts, 21, 12), 0x1E);
  EXPECT_EQ(ImageAttribute(accounts, 5, 12), 0x0D);

  const ScreenImage& search = l.SearchCriteriaImage;
  // Again the inner size plus two: 50 by 7 becomes 52 by 9.
  ASSERT_EQ(search.Cells.size(), 52u * 9u * 2u);
  EXPECT_EQ(ImageRow(search, 0), Cp437("╒════════════════» SEARCH CRITERIA «═══════════════╕"));
  EXPECT_EQ(ImageRow(search, 1), Cp437("│        Date:                                     │"));
  EXPECT_EQ(ImageRow(search, 5), Cp437("│    Category:                   Clear:            │"));
  EXPECT_EQ(ImageRow(search, 7), Cp437("│      Amount:                   Range:            │"));
  EXPECT_EQ(ImageAttribute(search, 20, 0), 0x70);  // the title's letters: row 0
  EXPECT_EQ(ImageAttribute(search, 0, 3), 0x70);   // box characters
  EXPECT_EQ(ImageAttribute(search, 30, 8), 0x70);
  // Column 9 is the D of "Date:", after the frame at column 0 and eight blanks.
  EXPECT_EQ(ImageAttribute(search, 9, 1), 0x03);  // "Date:" and the blanks: slot 6
  EXPECT_EQ(ImageAttribute(search, 40, 4), 0x03);

  const ScreenImage& blank = l.WorkAreaBlankImage;
  // This image has no frame: 80 by 22 covers screen rows 1 to 22 and stops just above the status
  // line in row 23.
  ASSERT_EQ(blank.Cells.size(), 80u * 22u * 2u);
  EXPECT_EQ(ImageRow(blank, 21), std::string(80, ' '));
  EXPECT_EQ(ImageAttribute(blank, 79, 21), 7);

  // The calendar and help windows are handed the configured colours.
  EXPECT_EQ(ImageAttribute(CalendarUnit().CalendarImage, 0, 0), 0x47);
  EXPECT_EQ(ImageAttribute(CalendarUnit().CalendarImage, 1, 1), 0x17);
  EXPECT_EQ(HelpUnit().FrameAttr, 0x71);
  EXPECT_EQ(HelpUnit().HelpAttr, (HelpAttributes{0x17, 0x1F, 0x1E}));
}

TEST_F(ListWindowsTest, TheUpgrade34CopyHasItsOwnSearchFormAndLeavesTheGroupListAlone) {
  // SetUp has already started the upgrade23 copy, which leaves GroupListDirty true. The false
  // expected below therefore also shows that the flag does not survive a restart.
  StartUnits(LibraryCopy::kUpgrade34);
  const ListWindowsState& l = ListWindowsUnit();
  EXPECT_EQ(ImageRow(l.SearchCriteriaImage, 0),
            Cp437("╒═════════════» SEARCH/PRINT CRITERIA «════════════╕"));
  EXPECT_EQ(ImageRow(l.SearchCriteriaImage, 1),
            Cp437("│ Date From           to            Condition: AND │"));
  EXPECT_EQ(ImageRow(l.SearchCriteriaImage, 3),
            Cp437("│ Description:                                     │"));
  EXPECT_FALSE(l.GroupListDirty);
  EXPECT_EQ(l.GroupPageRows, 10);
}

TEST_F(ListWindowsTest, ToggleShowsAndHidesAnImage) {
  Configure(kDefaultWindowPositions);
  // WriteCell counts from 0 while RowText counts from 1, so this fills screen row 5, the first row
  // inside the account window. The marks show whether the covered cells come back.
  for (int column = 0; column < 80; ++column) WriteCell(column, 4, Cell{'o', 0x05});
  const std::string before = CellMemory();
  ToggleWindowImage(kAccountPickWindow);
  // The frame lies one cell outside the window {29, 5, 48, 16}, hence row 4 and columns 28 to 49.
  EXPECT_EQ(RowText(4, 28, 49), Cp437("╒════» ACCOUNTS «════╕"));
  EXPECT_EQ(AttrAt(30, 6), 0x0D);
  ToggleWindowImage(kAccountPickWindow);
  // Comparing the whole cell memory catches a lost attribute as well as a lost character.
  EXPECT_EQ(CellMemory(), before);

  ToggleWindowImage(kWorkWindow);  // unframed: exactly rows 1 to 22
  // Row 5 held the 'o' marks, so blanks here prove that the image really covers the row.
  EXPECT_EQ(RowText(5), std::string(80, ' '));
  ToggleWindowImage(kWorkWindow);
  EXPECT_EQ(CellMemory(), before);
  ToggleWindowImage(kGroupPaneWindow);  // no image of its own
  EXPECT_EQ(CellMemory(), before);
}

// One key press on one window. When `moves` is false, the window must stay put and a tone must
// sound.
struct MoveCase {
  const char* what;
  // The window pushed as current; for a pane, the rectangle that is placed and checked is the
  // picker's.
  int16_t current;
  WindowPosition corner;  // of the window moved
  uint8_t key;
  std::vector<int> expected;  // its rectangle after the key
  bool moves;
};

TEST_F(ListWindowsTest, ArrowsMoveAWindowWithinTheWorkArea) {
  // The frame has to stay within rows 1 to 22 and columns 1 to 80, so the window itself may reach
  // from 2 to 21 and from 2 to 79. The calendar is 28 columns wide: at column 52 it ends at 52 +
  // 27 = 79, and a further step right is refused.
  const std::vector<MoveCase> cases = {
      {"up", kHelpWindow, {11, 6}, kKeyUp, {11, 5, 68, 15}, true},
      {"up at row 2", kHelpWindow, {11, 2}, kKeyUp, {11, 2, 68, 12}, false},
      {"down", kSearchFormWindow, {15, 13}, kKeyDown, {15, 14, 64, 20}, true},
      {"down at row 21", kSearchFormWindow, {15, 15}, kKeyDown, {15, 15, 64, 21}, false},
      {"left", kCalendarWindow, {3, 2}, kKeyLeft, {2, 2, 29, 11}, true},
      {"left at column 2", kCalendarWindow, {2, 2}, kKeyLeft, {2, 2, 29, 11}, false},
      {"right", kCalendarWindow, {51, 2}, kKeyRight, {52, 2, 79, 11}, true},
      {"right at column 79", kCalendarWindow, {52, 2}, kKeyRight, {52, 2, 79, 11}, false},
      {"a key that is no arrow", kCalendarWindow, {20, 5}, 'x', {20, 5, 47, 14}, false},
      {"a pane moves the picker", kGroupPaneWindow, {2, 2}, kKeyRight, {3, 2, 61, 11}, true},
  };
  for (const MoveCase& c : cases) {
    // Each case needs a fresh start, since ConfigModified and the recorded tones of the previous
    // case would otherwise decide this one.
    StartUnits(LibraryCopy::kUpgrade23);
    WindowPositions positions = kDefaultWindowPositions;
    for (size_t i = 0; i < kPositionedWindows.size(); ++i) {
      // A pane is placed through the picker, so the case's corner is stored in the picker's entry.
      const int16_t moved = c.current == kGroupPaneWindow ? kGroupItemWindow : c.current;
      if (kPositionedWindows[i] == moved) positions[i] = c.corner;
    }
    Configure(positions);
    // Toggling a pane draws nothing, so the picker's image is shown even when a pane becomes the
    // current window.
    ToggleWindowImage(c.current == kGroupPaneWindow ? kGroupItemWindow : c.current);
    PushWindow(c.current);
    GotoWindowXY(3, 2);
    const std::string before = CellMemory();
    // MoveWindowByArrow takes no argument; it acts on the key last read and on the current window.
    Keys().LastKey = c.key;
    MoveWindowByArrow();
    const int16_t moved = c.current == kGroupPaneWindow ? kGroupItemWindow : c.current;
    EXPECT_EQ(Rect(moved), c.expected) << c.what;
    // A successful move marks the configuration as changed, while a refused one must leave the
    // mark unset.
    EXPECT_EQ(LibraryConfig().ConfigModified, c.moves) << c.what;
    if (c.moves) {
      EXPECT_TRUE(RecordedTones().empty()) << c.what;
      const WindowRec& w = Screen().WindowTable[c.current];
      // CursorCol and CursorRow count from 0, window coordinates from 1. Column 3 of a window with
      // Left 11 is screen column 13, which is stored as 12, or Left + 1.
      EXPECT_EQ(Screen().CursorCol, w.Left + 1) << c.what;  // still at (3, 2) of the window
      EXPECT_EQ(Screen().CursorRow, w.Top) << c.what;
    } else {
      // A refusal sounds exactly one tone, both at an edge and for a key that is no arrow.
      ASSERT_EQ(RecordedTones().size(), 1u) << c.what;
      EXPECT_EQ(RecordedTones()[0].frequencyHz, 200u) << c.what;
      EXPECT_EQ(RecordedTones()[0].durationMs, 300u) << c.what;
      EXPECT_EQ(CellMemory(), before) << c.what;
    }
  }
}

TEST_F(ListWindowsTest, MovingAWindowCarriesItsScreenAndItsPartners) {
  Configure(kDefaultWindowPositions);
  // Screen row 10 is covered by both the calculator and the picker, before and after their moves,
  // so the marks test the saved background in each part.
  for (int column = 0; column < 80; ++column) WriteCell(column, 9, Cell{'o', 0x05});
  const std::string background = CellMemory();

  // The calculator's registers window moves with it.
  ToggleWindowImage(kCalculatorWindow);
  PushWindow(kCalculatorWindow);
  Keys().LastKey = kKeyDown;
  MoveWindowByArrow();
  EXPECT_EQ(Rect(kCalculatorWindow), (std::vector<int>{15, 7, 32, 21}));
  EXPECT_EQ(Rect(kRegistersWindow), (std::vector<int>{16, 9, 31, 18}));
  // With the top now at row 7, the title frame is in row 6, and row 5, which it left, must show
  // the background again.
  EXPECT_EQ(RowText(6, 14, 33), Cp437("╒══» CALCULATOR «══╕"));
  EXPECT_EQ(RowText(5, 14, 33), std::string(20, ' '));
  PopWindow();
  // Hiding at the new place must restore the cells from there, so the saved background has to
  // follow the window.
  ToggleWindowImage(kCalculatorWindow);
  EXPECT_EQ(CellMemory(), background);

  // The picker, shown and written into, moves with both panes and what it shows.
  ToggleWindowImage(kGroupItemWindow);
  PushWindow(kItemPaneWindow);
  GotoWindowXY(1, 1);
  // "Food" exists only on the screen and not in the prepared image. Finding it one row lower
  // proves that a move carries the shown cells instead of drawing the image anew.
  WriteText("Food");
  Keys().LastKey = kKeyDown;
  MoveWindowByArrow();
  EXPECT_EQ(Rect(kGroupItemWindow), (std::vector<int>{2, 3, 60, 12}));
  EXPECT_EQ(Rect(kGroupPaneWindow), (std::vector<int>{2, 3, 27, 12}));
  EXPECT_EQ(Rect(kItemPaneWindow), (std::vector<int>{29, 3, 60, 12}));
  EXPECT_EQ(RowText(1), std::string(80, ' '));  // where the title row was
  EXPECT_EQ(RowText(2, 1, 61),
            Cp437("╒════════» GROUPS «════════╤════════════» ITEMS «═══════════╕"));
  EXPECT_EQ(RowText(3, 29, 32), "Food");
  // The bottom frame row follows too: the window now ends at row 12, so its corner is in row 13.
  EXPECT_EQ(RowText(13, 1, 1), Cp437("╘"));
  PopWindow();
  ToggleWindowImage(kGroupItemWindow);
  EXPECT_EQ(CellMemory(), background);
}

}  // namespace
}  // namespace tb
