/*
 * Turns a PC attribute byte into a colour pair number and rendition flags. With fewer than 8
 * colours or 64 pairs StyleOf takes the monochrome way; otherwise PairLayoutFor gives the grid of
 * pairs and TerminalColourOf the colour numbers that index it.
 */
#include "platform/terminal_style.h"

namespace tb {
namespace {

// PC colours keep blue in bit 0 and red in bit 2, terminals the reverse, so the table swaps these
// bits: 3 (011) becomes 6 (110).
constexpr int kPcToTerminal[8] = {0, 4, 2, 6, 1, 5, 3, 7};

bool HasColour(const TerminalAbilities& a) { return a.colours >= 8 && a.colourPairs >= 64; }

TerminalStyle MonochromeStyle(uint8_t attribute) {
  TerminalStyle style;
  const int foreground = attribute & 0x07;
  const int background = (attribute >> 4) & 0x07;
  style.blink = (attribute & 0x80) != 0;
  // The bright bit is masked off above, so 0x08 is invisible as well as 0x00.
  if (foreground == 0 && background == 0) {
    style.invisible = true;
    return style;
  }
  style.bold = (attribute & 0x08) != 0;
  if (background == 7 && foreground == 0) {
    style.reverse = true;
  } else if (foreground == 1) {
    style.underline = true;
  }
  return style;
}

}  // namespace

PairLayout PairLayoutFor(const TerminalAbilities& a) {
  if (!HasColour(a)) return PairLayout{};
  PairLayout layout;
  // 129 is 16 * 8 pairs and one more for the default colours in pair 0.
  layout.foregrounds = a.colours >= 16 && a.colourPairs >= 129 ? 16 : 8;
  layout.backgrounds =
      !a.canBlink && layout.foregrounds == 16 && a.colourPairs >= 16 * 16 + 1 ? 16 : 8;
  layout.first = a.colourPairs > layout.Count() ? 1 : 0;
  return layout;
}

int TerminalColourOf(int pcColour) {
  return kPcToTerminal[pcColour & 7] + ((pcColour & 8) ? 8 : 0);
}

TerminalStyle StyleOf(uint8_t attribute, const TerminalAbilities& abilities) {
  if (!HasColour(abilities)) return MonochromeStyle(attribute);
  const PairLayout layout = PairLayoutFor(abilities);
  TerminalStyle style;
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  if (attribute & 0x80) {
    if (layout.backgrounds == 16) {
      background += 8;
    } else {
      style.blink = abilities.canBlink;
    }
  }
  if (layout.foregrounds == 8 && (foreground & 8)) {
    style.bold = true;
    foreground &= 7;
  }
  const int fg = TerminalColourOf(foreground) % layout.foregrounds;
  const int bg = TerminalColourOf(background) % layout.backgrounds;
  // For 0x1e with 16 foregrounds, 8 backgrounds and first 1: 1 + 11 + 16 * 4 = 76.
  style.pair = layout.first + fg + layout.foregrounds * bg;
  return style;
}

}  // namespace tb
