#include "tui/default_colours.h"

#include <array>

#include "tui/screen.h"

namespace tb {
namespace {

// Slot by slot: monochrome, then colour.
constexpr std::array<std::array<uint8_t, 2>, kColourSlots> kDefaultColours = {{
    {0x07, 0x17},  // 0 help text
    {0x0F, 0x1F},  // 1 help highlight
    {0x07, 0x1E},  // 2 help
    {0x70, 0x70},  // 3 frames, input fields, clock
    {0x07, 0x04},  // 4 status line
    {0x70, 0x74},  // 5 screen title
    {0x07, 0x03},  // 6 normal message text, Num indicator
    {0x0F, 0x0C},  // 7 highlighted message text, Caps indicator
    {0x70, 0x20},  // 8 calculator
    {0x70, 0x71},  // 9 help frame
    {0x70, 0x07},  // 10
    {0x70, 0x17},  // 11
    {0x70, 0x1E},  // 12 account list frame
    {0x70, 0x40},  // 13
    {0x70, 0x47},  // 14 calendar
    {0x70, 0x17},  // 15
    {0x70, 0x70},  // 16 search form frame
    {0x70, 0x30},  // 17 group and item list frame
    {0x70, 0x0E},  // 18
    {0x70, 0x47},  // 19
    {0x70, 0x27},  // 20
    {0x07, 0x0C},  // 21 group list interior
    {0x07, 0x0B},  // 22 item list interior
    {0x07, 0x17},  // 23 calendar
    {0x07, 0x0D},  // 24 account list interior
    {0x07, 0x03},  // 25
    {0x07, 0x0A},  // 26
    {0x07, 0x03},  // 27
    {0x07, 0x09},  // 28
    {0x07, 0x07},  // 29
    {0x0F, 0x0E},  // 30
    {0x07, 0x02},  // 31
    {0x0F, 0x04},  // 32
    {0x07, 0x07},  // 33
    {0x07, 0x03},  // 34
    {0x0F, 0x0C},  // 35
    {0x07, 0x03},  // 36
}};

}  // namespace

void SetDefaultColours() {
  ScreenState& s = Screen();
  const int column = s.AdapterKind == 0 ? 0 : 1;
  for (int slot = 0; slot < kColourSlots; ++slot) s.Colours[slot] = kDefaultColours[slot][column];
}

}  // namespace tb
