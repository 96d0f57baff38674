/*
 * Builds the pop-up images and headers for the list and search screens, and shows, hides and moves
 * windows. Positions live in the screen's window table: BuildWindowLayouts reads Left and Top from
 * it and derives the other corners, ToggleWindowImage swaps an image with the screen at the
 * current position, and MoveWindowByArrow hides, shifts and shows again. The table and colours
 * must therefore be set before the layouts are built.
 */
#include "tui/list_windows.h"

#include <array>
#include <vector>

#include "platform/cp437.h"
#include "tui/calculator.h"
#include "tui/calendar.h"
#include "tui/help_viewer.h"
#include "tui/keys.h"
#include "tui/library_config.h"
#include "tui/screen.h"
#include "tui/screen_areas.h"

namespace tb {
namespace {

// Converts to code page 437 before setting the length, because a box character takes several bytes
// in UTF-8 but one afterwards, so 79 bytes are 79 screen columns.
std::string Header(std::string_view text) {
  std::string header = Cp437(text);
  header.resize(79);
  return header;
}

uint8_t Slot(int n) { return Screen().Colours[n]; }

uint8_t Byte(int value) { return static_cast<uint8_t>(value); }

void BuildGroupItemImage(ScreenImage& image) {
  image = MakeScreenImage(61, 12);
  SetImageRow(image, 0, "╒════════» GROUPS «════════╤════════════» ITEMS «═══════════╕");
  for (int row = 1; row <= 10; ++row) {
    SetImageRow(image, row, "│                          │                                │");
  }
  SetImageRow(image, 11, "╘══════════════════════════╧═════════════════ ESC to Exit ══╛");
  // Frame, title and bottom line take colour 17. Blanks at x 1 to 27 belong to the groups pane and
  // the rest to the items pane; the divider at x 27 is not blank and has already been given colour
  // 17.
  ColourImage(image, [](int x, int y, uint8_t character) {
    if (character != ' ' || y == 0 || y == 11) return Slot(17);
    return x + 1 >= 2 && x + 1 <= 28 ? Slot(21) : Slot(22);
  });
}

void BuildWorkAreaBlankImage(ScreenImage& image) {
  const WindowRec& w = Screen().WindowTable[kWorkWindow];
  // Both corners belong to the window, so its width and height are the differences plus one.
  image = MakeScreenImage(w.Right - w.Left + 1, w.Bottom - w.Top + 1);
}

void BuildAccountPickImage(ScreenImage& image) {
  image = MakeScreenImage(22, 14);
  SetImageRow(image, 0, "╒════» ACCOUNTS «════╕");
  for (int row = 1; row <= 12; ++row) SetImageRow(image, row, "│                    │");
  SetImageRow(image, 13, "╘════════════════════╛");
  ColourImage(image, [](int, int y, uint8_t character) {
    return character != ' ' || y == 0 || y == 13 ? Slot(12) : Slot(24);
  });
}

void BuildSearchCriteriaImage(ScreenImage& image) {
  const bool upgrade34 = Screen().Copy == LibraryCopy::kUpgrade34;
  image = MakeScreenImage(52, 9);
  const std::string_view blank = "│                                                  │";
  SetImageRow(image, 0,
              upgrade34 ? "╒═════════════» SEARCH/PRINT CRITERIA «════════════╕"
                        : "╒════════════════» SEARCH CRITERIA «═══════════════╕");
  SetImageRow(image, 1,
              upgrade34 ? "│ Date From           to            Condition: AND │"
                        : "│        Date:                                     │");
  SetImageRow(image, 2, blank);
  SetImageRow(image, 3, "│ Description:                                     │");
  SetImageRow(image, 4, blank);
  SetImageRow(image, 5, "│    Category:                   Clear:            │");
  SetImageRow(image, 6, blank);
  SetImageRow(image, 7, "│      Amount:                   Range:            │");
  SetImageRow(image, 8, "╘══════════════════════════════════════════════════╛");
  // Frame characters lie above 126 in code page 437, and row 0 is tested separately so that the
  // title's letters get the frame colour too. Labels and blanks share colour 6.
  ColourImage(image, [](int, int y, uint8_t character) {
    return character > 126 || y == 0 ? Slot(16) : Slot(6);
  });
}

// The cells of the image shown for a window, or none.
std::vector<uint8_t>* ImageOf(int16_t window) {
  ListWindowsState& l = ListWindowsUnit();
  // An image's cells hold the covered screen while its window is shown, so callers get a pointer
  // to the stored cells and not a copy. The two picker panes have no case because they are drawn
  // as part of window 12.
  switch (window) {
    case kHelpWindow:
      return &HelpUnit().HelpImage.Cells;
    case kCalculatorWindow:
      return &CalculatorUnit().CalculatorImage;
    case kCalendarWindow:
      return &CalendarUnit().CalendarImage.Cells;
    case kWorkWindow:
      return &l.WorkAreaBlankImage.Cells;
    case kGroupItemWindow:
      return &l.GroupItemImage.Cells;
    case kAccountPickWindow:
      return &l.AccountPickImage.Cells;
    case kSearchFormWindow:
      return &l.SearchCriteriaImage.Cells;
    default:
      return nullptr;
  }
}

// Moves all four corners by the same amount, which keeps the size. There is no range check here;
// MoveWindowByArrow tests the edges first.
void Shift(int16_t window, int columns, int rows) {
  WindowRec& w = Screen().WindowTable[window];
  w.Left = Byte(w.Left + columns);
  w.Right = Byte(w.Right + columns);
  w.Top = Byte(w.Top + rows);
  w.Bottom = Byte(w.Bottom + rows);
}

}  // namespace

ListWindowsState& ListWindowsUnit() {
  static ListWindowsState state;
  return state;
}

void BuildWindowLayouts() {
  ListWindowsState& l = ListWindowsUnit();
  std::array<WindowRec, kWindowCount>& table = Screen().WindowTable;
  l.RegisterListHeader =
      Header("Date ════  Description ═════════════════════════ Cat. ══════ Amount ═══ Balance");
  l.AccountListHeader =
      Header("═════ Account Name ════════ Number ═════════  Type ══════ Records ═══ Balance ══");
  l.BillListHeader =
      Header("═════ Description ════════ Due  ═════════ Pay By ═══ Amount Due ═════ Balance ══");

  const WindowRec calendar = table[kCalendarWindow];
  BuildCalendarImage(Slot(14), Slot(23), calendar.Left, calendar.Top);
  const WindowRec help = table[kHelpWindow];
  BuildHelpLayout(Slot(9), Slot(0), Slot(1), Slot(2), help.Left, help.Top);
  const WindowRec calculator = table[kCalculatorWindow];
  BuildCalculatorLayout(Slot(8), 7, calculator.Left, calculator.Top);

  WindowRec& pickers = table[kGroupItemWindow];
  // The table holds the area inside the frame: 59 columns by 10 rows, which with a border on each
  // side make the 61 x 12 image.
  pickers.Right = Byte(pickers.Left + 58);
  pickers.Bottom = Byte(pickers.Top + 9);
  WindowRec& groups = table[kGroupPaneWindow];
  // With Left at 10, the groups pane covers columns 10 to 35, the divider stands in 36 and the
  // items pane covers 37 to 68.
  groups = WindowRec{pickers.Left, pickers.Top, Byte(pickers.Left + 25), pickers.Bottom};
  table[kItemPaneWindow] =
      WindowRec{Byte(groups.Right + 2), pickers.Top, pickers.Right, pickers.Bottom};
  // WindowHeight is a shared result, so it is read straight after the call, before the later
  // WindowSize for the account window.
  WindowSize(kGroupItemWindow);
  l.GroupPageRows = static_cast<int16_t>(Screen().WindowHeight);
  l.ItemPageRows = l.GroupPageRows;
  if (Screen().Copy != LibraryCopy::kUpgrade34) l.GroupListDirty = true;
  BuildGroupItemImage(l.GroupItemImage);
  BuildWorkAreaBlankImage(l.WorkAreaBlankImage);

  WindowRec& accounts = table[kAccountPickWindow];
  // The inside is 20 columns by 12 rows, two less each way than the 22 x 14 image.
  accounts.Right = Byte(accounts.Left + 19);
  accounts.Bottom = Byte(accounts.Top + 11);
  BuildAccountPickImage(l.AccountPickImage);
  WindowSize(kAccountPickWindow);
  l.AccountPageRows = static_cast<int16_t>(Screen().WindowHeight);

  WindowRec& search = table[kSearchFormWindow];
  // The inside is 50 columns by 7 rows, matching the 52 x 9 image without its frame.
  search.Right = Byte(search.Left + 49);
  search.Bottom = Byte(search.Top + 6);
  BuildSearchCriteriaImage(l.SearchCriteriaImage);
}

void ToggleWindowImage(int16_t window) {
  // SwapArea receives only the cells, so the area must be prepared first. Calling the function
  // twice at the same position restores what was there, but a change of position in between would
  // put the covered screen back in the wrong place.
  PrepareArea(window, window != kWorkWindow);
  if (std::vector<uint8_t>* cells = ImageOf(window)) SwapArea(*cells);
}

void MoveWindowByArrow() {
  ScreenState& s = Screen();
  int16_t window = s.CurrentWindow;
  // The panes share one image and one frame, so a move from either is carried out on the whole
  // picker.
  if (window == kGroupPaneWindow || window == kItemPaneWindow) window = kGroupItemWindow;
  if (window < 0 || window >= kWindowCount) window = kWholeScreenWindow;
  // A reference into the table, so the edge tests below see the position before the shift.
  const WindowRec& w = s.WindowTable[window];
  int columns = 0;
  int rows = 0;
  bool allowed = false;
  switch (Keys().LastKey) {
    case kKeyUp:
      // The frame lies one cell outside these corners. From Top 3 the window may move to 2,
      // putting the frame on row 1; at Top 2 the move is refused. Bottom, Left and Right are
      // limited in the same way.
      allowed = w.Top > 2;
      rows = -1;
      break;
    case kKeyDown:
      allowed = w.Bottom < 21;
      rows = 1;
      break;
    case kKeyLeft:
      allowed = w.Left > 2;
      columns = -1;
      break;
    case kKeyRight:
      allowed = w.Right < 79;
      columns = 1;
      break;
    default:
      break;
  }
  if (!allowed) {
    Beep(200, 300);
    return;
  }
  // Puts the covered screen back while the table still holds the old position. The table may
  // change only after this, and the second toggle then draws the window at the new one.
  ToggleWindowImage(window);
  LibraryConfig().ConfigModified = true;
  Shift(window, columns, rows);
  // The registers and the picker's panes have table entries of their own in absolute coordinates,
  // so they must shift by the same step to stay inside their window.
  if (window == kCalculatorWindow) Shift(kRegistersWindow, columns, rows);
  if (window == kGroupItemWindow) {
    Shift(kGroupPaneWindow, columns, rows);
    Shift(kItemPaneWindow, columns, rows);
  }
  ToggleWindowImage(window);
  GotoWindowXY(s.WindowX, s.WindowY);
}

void InitListWindows() {
  // Clears only this unit's state. Positions and colours come from the screen unit, which must
  // have been started before.
  ListWindowsUnit() = ListWindowsState{};
  BuildWindowLayouts();
}

}  // namespace tb
