/*
 * Starts the screen library's units one after another, the screen first and the run's
 * configuration last.
 */
#include "upgrade23/library_startup.h"

#include "tui/calculator.h"
#include "tui/calendar.h"
#include "tui/dates.h"
#include "tui/field_editor.h"
#include "tui/help_viewer.h"
#include "tui/io_check.h"
#include "tui/io_error_text.h"
#include "tui/keys.h"
#include "tui/library_config.h"
#include "tui/list_windows.h"
#include "tui/main_menu.h"
#include "tui/message_area.h"
#include "tui/print_channel.h"
#include "tui/printer_setup.h"
#include "tui/screen.h"
#include "tui/title_box.h"
#include "upgrade23/run_state.h"

namespace tb {

void StartScreenLibrary23() {
  InitScreen(LibraryCopy::kUpgrade23);
  // A fresh object replaces the old one, so a second start in the same process inherits no message
  // text.
  MessageArea() = MessageAreaState{};
  InitMessageLine();
  // This also drops any KeyReadHook set earlier, so a caller installs its hook after this start.
  Keys() = KeyState{};
  ResetIOCheck();
  ResetIOErrorText();
  ShowTitleBox();
  InitDates();
  InitPrintChannel();
  InitCalculator();
  InitFieldEditor();
  InitHelpViewer();
  InitListWindows();
  InitPrinterSetup();
  InitMainMenu();
  AttachConfiguration(Run23().config);
}

}  // namespace tb
