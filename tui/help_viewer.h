// The help viewer: context help for the current screen number, in a framed pop-up (window 2),
// read from the help file (help_file.h). A topic is a chain of pages; PgDn and PgUp page through
// it, Esc leaves. The hot-key reader opens it with F1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tui/help_file.h"
#include "tui/screen_image.h"

namespace tb {

constexpr int16_t kHelpWindow = 2;
constexpr int kHelpImageColumns = 60;
constexpr int kHelpImageRows = 13;
constexpr int kHelpLines = 11;        // the window's inner area: 11 lines
constexpr int kHelpLineWidth = 58;    // of 58 characters
constexpr int kHelpHistorySize = 16;  // start records of the pages visited

struct HelpViewerState {
  std::string HelpFileName = ".HLP";  // at most 63 characters
  // Loaded the first time help is opened successfully, then kept for the run, even when the
  // help file's name changes.
  HelpIndexRec HelpIndex{};
  bool HelpIndexLoaded = false;
  bool HelpActive = false;  // the viewer is open: the hot-key reader serves no function keys
  uint8_t FrameAttr = 0;
  HelpAttributes HelpAttr{};
  ScreenImage HelpImage;  // window 2 framed: 60 x 13 cells
};

// The one state of the help viewer.
HelpViewerState& HelpUnit();

// HelpFileName := baseName + ".HLP", cut to 63 characters.
void SetHelpFileName(std::string_view baseName);

// Stores the attributes, places window 2's inner area at (left, top) to (left + 57, top + 10),
// in the window table's byte arithmetic, and builds the image.
void BuildHelpLayout(uint8_t frameAttr, uint8_t attr1, uint8_t attr2, uint8_t attr3, uint8_t left,
                     uint8_t top);

// The viewer, for ScreenNo. A help file that cannot be opened shows its name and the error's
// wording; a screen without help shows "Sorry, no help for this topic is provided."; either waits
// for a key. A failed read inside the file is fatal (CheckIO). Only the window's 11 lines of 58
// characters are drawn: text beyond them is read and not shown, so the screen outside the
// pop-up is never written. Past 16 pages PgDn goes on paging; the history then forgets its
// oldest page.
void ShowHelp();

// Start-up of the unit: a fresh state, the layout in the plain colours at column 5, row 5, the
// file name ".HLP", the viewer closed.
void InitHelpViewer();

}  // namespace tb
