// A small full-screen program for the pop-up test: the screen library started as upgrade23
// starts it, then keys read through the hot-key reader until Esc, so that F9 opens the calendar
// and F10 the calculator. It shows the date chosen last and the key it was handed last.
// Argument: the day its clock starts at, as YYYY-MM-DD (the host's clock without one).
#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/program_stop.h"
#include "tui/dates.h"
#include "tui/default_colours.h"
#include "tui/hot_keys.h"
#include "tui/keys.h"
#include "tui/library.h"
#include "tui/list_windows.h"
#include "tui/message_area.h"
#include "tui/screen.h"
#include "tui/screen_text.h"
#include "tui/window_positions.h"

namespace tb {
namespace {

void StartLibrary() {
  StartScreenLibrary({.titleBox = false});
  // The configuration's part: default colours and window positions.
  SetDefaultColours();
  ApplyWindowPositions(kDefaultWindowPositions);
  const auto& slot = Screen().Colours;
  SetUIColours(slot[kNormalTextColourSlot], slot[kHighlightTextColourSlot],
               slot[kStatusLineColourSlot], kScrollIndicatorColour, slot[kNormalTextColourSlot],
               slot[kHighlightTextColourSlot], slot[kFrameColourSlot], slot[kTitleColourSlot],
               true);
  BuildWindowLayouts();
  Keys().KeyReadHook = GetKey;
  MessageArea().ClockEnabled = true;
}

void Show(int row, const std::string& text) {
  GotoWindowXY(1, row);
  WriteText(text);
  ClearToRowEnd();
}

void Run() {
  StartLibrary();
  PushWindow(kWorkWindow);
  ClearWindow();
  Show(1, "Pop-up demo: F9 calendar, F10 calculator, Esc ends");
  for (;;) {
    const DateRec& date = HotKeyUnit().WorkingDate;
    Show(3, "Date: " + (date.Year == 0 ? std::string("none") : FormatDate(date, 2)));
    ReadKeyWithHotKeys();
    if (Keys().LastKey == kKeyEsc) break;
    Show(4, "Key: " + std::to_string(Keys().LastKey));
  }
}

}  // namespace
}  // namespace tb

int main(int argc, char** argv) {
  int year = 0;
  int month = 0;
  int day = 0;
  if (argc > 1 && std::sscanf(argv[1], "%d-%d-%d", &year, &month, &day) == 3) {
    tb::UseVirtualClock(tb::DateTime{year, month, day, 0, 9, 30, 0, 0});
  }
  if (!tb::StartPlatform(tb::ProgramKind::kFullScreen).empty()) return 1;
  try {
    tb::Run();
  } catch (const tb::ProgramStop&) {
  }
  tb::StopPlatform();
  return 0;
}
