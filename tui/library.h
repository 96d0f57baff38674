// The screen library's one door: the start-up each program runs, unit by unit in its order, and
// the reset that gives every unit's state back as a program holds it before that start-up.
#pragma once

#include "data/control_config.h"
#include "tui/screen.h"

namespace tb {

struct LibraryOptions {
  // upgrade23's full-screen copy starts every unit; upgrade34's console copy only the screen and
  // the message line.
  LibraryCopy copy = LibraryCopy::kUpgrade23;
  // upgrade23 clears the screen and draws its title box. Without it the version data are still
  // set and the screen stays as it was.
  bool titleBox = true;
  // The configuration the settings screens edit (upgrade23's, kept for the whole run); none
  // leaves them without one.
  ConfigV3* config = nullptr;
};

// Every unit's state as a program holds it before its start-up: no window, colour, image, key,
// message, print job, link or remembered row is left from what ran before.
void ResetScreenLibrary();

// The reset, then the screen and the message line: what every copy starts first.
void StartScreenCore(LibraryCopy copy);

// The program's start-up: StartScreenCore, then for upgrade23's copy the title box, dates and
// calendar, print channel (reading the current directory), calculator, field editor, help, list
// windows, printer set-up, main menu and hot keys, the screen titles, and the configuration
// attached. The program installs its key-read hook and its colours afterwards.
void StartScreenLibrary(const LibraryOptions& options = {});

}  // namespace tb
