/*
 * Resets and starts the units of the screen library. A full start passes through StartScreenCore,
 * which resets every unit before the screen and message line start, and then adds the pop-up units
 * for upgrade23's copy. The units keep their state in shared objects reached through accessors, so
 * a reset assigns fresh values in place.
 */
#include "tui/library.h"

#include "tui/calculator.h"
#include "tui/calendar.h"
#include "tui/dates.h"
#include "tui/field_editor.h"
#include "tui/help_viewer.h"
#include "tui/hot_keys.h"
#include "tui/io_check.h"
#include "tui/io_error_text.h"
#include "tui/keys.h"
#include "tui/library_config.h"
#include "tui/list_windows.h"
#include "tui/main_menu.h"
#include "tui/message_area.h"
#include "tui/message_rows.h"
#include "tui/print_channel.h"
#include "tui/printer_setup.h"
#include "tui/screen_titles.h"
#include "tui/title_box.h"
#include "tui/vocabulary.h"

namespace tb {
namespace {

// The units only upgrade23's copy carries, in the order it starts them.
void StartPopupUnits(const LibraryOptions& options) {
  if (options.titleBox) {
    ShowTitleBox();
  } else {
    SetVersionInfo();
  }
  InitDates();
  InitPrintChannel();
  InitCalculator();
  InitFieldEditor();
  InitHelpViewer();
  // Follows the calculator and help units because it lays out their windows as well as its own.
  InitListWindows();
  InitPrinterSetup();
  InitMainMenu();
  BuildScreenTitles();
  // The reset has cleared the link, so each start must attach the record again; with a null config
  // it stays null.
  if (options.config != nullptr) AttachConfiguration(*options.config);
}

}  // namespace

void ResetScreenLibrary() {
  Screen() = ScreenState{};
  ForgetMessageRows();
  MessageArea() = MessageAreaState{};
  Keys() = KeyState{};
  Dates() = DateState{};
  IOCheck() = IOCheckState{};
  IOErrorTextUnit() = IOErrorTextState{};
  VersionInfo() = VersionState{};
  CalendarUnit() = CalendarState{};
  PrintChannel() = PrintState{};
  CalculatorUnit() = CalculatorState{};
  FieldEditor() = FieldEditorState{};
  HelpUnit() = HelpViewerState{};
  ListWindowsUnit() = ListWindowsState{};
  PrinterSetupUnit() = PrinterSetupState{};
  MainMenuUnit() = MainMenuState{};
  HotKeyUnit() = HotKeyState{};
  Vocabulary() = VocabularyState{};
  LibraryConfig() = LibraryConfigState{};
}

void StartScreenCore(LibraryCopy copy) {
  ResetScreenLibrary();
  InitScreen(copy);
  InitMessageLine();
}

void StartScreenLibrary(const LibraryOptions& options) {
  StartScreenCore(options.copy);
  if (options.copy == LibraryCopy::kUpgrade23) StartPopupUnits(options);
}

}  // namespace tb
