// The titles of the package's screens, by screen number, as the status line shows them and the
// help viewer chooses its topic by them; and the screen numbers the library itself uses.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "tui/message_area.h"

namespace tb {

constexpr int16_t kPhoneDirectoryScreen = 19;
constexpr int16_t kPrinterSetupScreen = 27;
constexpr int16_t kMainMenuScreen = 29;  // shown while the main menu is open

// Entry 0 is empty; every other title is exactly 15 characters.
extern const std::array<std::string_view, kScreenCount> kScreenTitles;

// Fills MessageArea().ScreenTitles from the table; run by the program's screen set-up.
void BuildScreenTitles();

}  // namespace tb
