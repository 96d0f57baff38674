// The fixed pop-up windows of the package's list and search screens as ready-made screen images,
// the column headers of the register, account and bill lists, the placing of the help,
// calculator and calendar windows (each of those units is handed its position and colours), the
// row counts of the lists that live in these windows, and the window move and show/hide of the
// hot-key reader. The pickers and the search form are filled elsewhere; this unit only gives
// their layouts.
//
// The layouts are built at start-up and must be built again whenever window positions or colours
// change. A window that is on the screen while they are built must be hidden first: the screen
// under it lives in its image.
#pragma once

#include <cstdint>
#include <string>

#include "tui/screen_image.h"

namespace tb {

constexpr int16_t kGroupItemWindow = 12;  // group and item picker, both panes
constexpr int16_t kGroupPaneWindow = 13;
constexpr int16_t kItemPaneWindow = 14;
constexpr int16_t kAccountPickWindow = 20;
constexpr int16_t kSearchFormWindow = 21;

struct ListWindowsState {
  // 79 characters each.
  std::string RegisterListHeader;
  std::string AccountListHeader;
  std::string BillListHeader;
  ScreenImage GroupItemImage;       // window 12 framed: 61 x 12
  ScreenImage WorkAreaBlankImage;   // window 6 (no frame): 80 x 22 blanks in attribute 7
  ScreenImage AccountPickImage;     // window 20 framed: 22 x 14
  ScreenImage SearchCriteriaImage;  // window 21 framed: 52 x 9
  // Visible rows of the lists in these windows.
  int16_t GroupPageRows = 0;
  int16_t ItemPageRows = 0;
  int16_t AccountPageRows = 0;
  bool GroupListDirty = false;  // tells the group list to redraw (not set by upgrade34's copy)
};

// The one state of the list windows.
ListWindowsState& ListWindowsUnit();

// Builds the headers and images, places the calendar, help and calculator windows at their
// windows' current Left and Top (the configured corners) in the configured colours, derives the
// other corners of windows 12, 13, 14, 20 and 21 from theirs, and sets the row counts. The copy
// of the library (Screen().Copy) chooses upgrade34's search form.
void BuildWindowLayouts();

// Moves the current window (window 12 for either of its panes) one cell in the direction of the
// arrow in LastKey, with the window that goes with it (the calculator's registers, the picker's
// panes), and sets the configuration-modified flag. A move that would bring the window's frame
// past row 1 or 22 or column 1 or 80, or a key that is no arrow, sounds 200 Hz for 300 ms and
// changes nothing.
void MoveWindowByArrow();

// Swaps window `window`'s image with the screen under it (framed for every window but 6): shows
// it when hidden, hides it when shown. A window without an image here only has its area prepared.
void ToggleWindowImage(int16_t window);

// Start-up of the unit: a fresh state, then BuildWindowLayouts.
void InitListWindows();

}  // namespace tb
