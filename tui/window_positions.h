// The pop-up windows whose top-left corners the configuration keeps (TB.CFG's six
// WindowPositions), and the way those corners pass between the configuration and the window
// table: loading hands each position to its window's Left and Top, the layout builder
// (BuildWindowLayouts) derives every other corner from them, the user's window moves change
// them, and writing the configuration takes them back from the table.
#pragma once

#include <array>
#include <cstdint>

#include "data/control_config.h"

namespace tb {

using WindowPositions = std::array<WindowPosition, 6>;

// In the order of the configuration: the group and item picker, help, the calculator, the
// account picker, the search form, the calendar.
constexpr std::array<int16_t, 6> kPositionedWindows = {12, 2, 3, 20, 21, 5};

// The corners a new configuration gives those windows, as (column, row).
constexpr WindowPositions kDefaultWindowPositions = {
    {{2, 2}, {11, 6}, {15, 6}, {29, 5}, {15, 14}, {48, 2}}};

// Left and Top of each positioned window from `positions`; the other corners follow when
// BuildWindowLayouts runs next.
void ApplyWindowPositions(const WindowPositions& positions);

// Where the positioned windows are now: their Left and Top.
WindowPositions CurrentWindowPositions();

}  // namespace tb
