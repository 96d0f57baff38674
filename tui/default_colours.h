// The default colour set of the screen layer's colour slots (screen.h).
#pragma once

namespace tb {

// Fills Colours with the default set for the display found (monochrome or colour).
void SetDefaultColours();

}  // namespace tb
