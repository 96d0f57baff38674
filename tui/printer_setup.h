// The printer setup screen: a framed pop-up (window 8) with a fixed form of the thirteen printer
// settings of the configuration, items A to M. The user picks an item by its letter, edits it in
// place and leaves with Esc. The printer name, the pause between pages and the form feed switch
// go to the print channel as soon as they are edited. The hot-key reader opens it with Shift+F1.
#pragma once

#include <cstdint>

#include "tui/screen_image.h"

namespace tb {

constexpr int16_t kPrinterSetupWindow = 8;
constexpr int kPrinterSetupImageColumns = 64;
constexpr int kPrinterSetupImageRows = 15;

struct PrinterSetupState {
  ScreenImage PrinterSetupImage;  // window 8 framed: 64 x 15 cells
  bool RedrawDue = false;         // the settings are drawn again before the next key
};

// The one state of the printer setup screen.
PrinterSetupState& PrinterSetupUnit();

// Sets window 8 to columns 9 to 70, rows 5 to 17 and builds the image in the message colours.
void BuildPrinterSetupImage();

// The screen, on the configuration attached with AttachConfiguration (without one there is
// nothing to edit and it returns at once). Sets the configuration-modified flag when a choice
// other than Esc was made and not left with Esc.
void PrinterSetupScreen();

// Draws the thirteen current values into the open window, in the highlight colour.
void ShowPrinterSettings();

// Start-up of the unit (of both programs): a fresh state and the image.
void InitPrinterSetup();

}  // namespace tb
