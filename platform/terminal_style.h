// How a PC attribute byte is shown by a terminal of given abilities: a colour pair made of the
// 16 foreground and 8 background colours (bit 7 as blink, or as a bright background where the
// terminal cannot blink), or, on a terminal without colours, the monochrome display's renditions.
#pragma once

#include <cstdint>

namespace tb {

struct TerminalAbilities {
  int colours = 0;      // 0 without colours; else 8, 16, 256, ...
  int colourPairs = 0;  // pairs the terminal can hold
  bool canBlink = false;
};

struct TerminalStyle {
  int pair = 0;  // 0: the terminal's default colours
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  bool invisible = false;  // shown as a blank
};

// The colour pairs a terminal needs: pair foreground + foregrounds * background + first. Pair 0
// holds the terminal's default colours; where there are only as many pairs as needed (8 x 8 in
// 64), pair 0 is taken too, set to black on black.
struct PairLayout {
  int foregrounds = 0;  // 16, or 8 where bright colours are shown bold
  int backgrounds = 0;  // 16 when bit 7 is a bright background, else 8
  int first = 1;        // 0 when pair 0 is used
  int Count() const { return foregrounds * backgrounds; }
};
PairLayout PairLayoutFor(const TerminalAbilities& abilities);

// The terminal's colour number (red 1, blue 4, ...) of PC colour `pcColour` (blue 1, red 4, ...)
// in 0..15; colours 8..15 only where the layout has 16.
int TerminalColourOf(int pcColour);

TerminalStyle StyleOf(uint8_t attribute, const TerminalAbilities& abilities);

}  // namespace tb
