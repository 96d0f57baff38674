/*
 * Copies top-left corners between the configuration's order and the window table: position i
 * belongs to window kPositionedWindows[i], so position 0 is that of window 12.
 */
#include "tui/window_positions.h"

#include "tui/screen.h"

namespace tb {

void ApplyWindowPositions(const WindowPositions& positions) {
  for (size_t i = 0; i < kPositionedWindows.size(); ++i) {
    WindowRec& w = Screen().WindowTable[kPositionedWindows[i]];
    w.Left = positions[i].Column;
    w.Top = positions[i].Row;
  }
}

WindowPositions CurrentWindowPositions() {
  WindowPositions positions{};
  for (size_t i = 0; i < kPositionedWindows.size(); ++i) {
    const WindowRec& w = Screen().WindowTable[kPositionedWindows[i]];
    positions[i] = WindowPosition{w.Left, w.Top};
  }
  return positions;
}

}  // namespace tb
