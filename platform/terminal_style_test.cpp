/*
 * Checks the attribute translation for four kinds of terminal: 256 colours with and without
 * blinking, 8 colours in 64 pairs, and no colours. Foreground and Background take a pair number
 * apart again with the layout that StyleOf used, so the tests can name terminal colours rather
 * than pair numbers.
 */
#include "platform/terminal_style.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

constexpr TerminalAbilities k256Colours{256, 65536, true};
// Without blinking, bit 7 selects a bright background, which takes 16 * 16 pairs.
constexpr TerminalAbilities k256NoBlink{256, 65536, false};
// Just enough pairs for 8 x 8, with none to spare for the default colours.
constexpr TerminalAbilities k8Colours{8, 64, true};
constexpr TerminalAbilities kMonochrome{0, 0, false};

// Undoes the pair formula: pair 76 with first 1 gives 75 % 16 = 11. It needs a terminal with
// colours, as the empty layout has 0 foregrounds to divide by.
int Foreground(const TerminalStyle& s, const TerminalAbilities& a) {
  const PairLayout layout = PairLayoutFor(a);
  return (s.pair - layout.first) % layout.foregrounds;
}
// The other half of the same pair: 75 / 16 = 4.
int Background(const TerminalStyle& s, const TerminalAbilities& a) {
  const PairLayout layout = PairLayoutFor(a);
  return (s.pair - layout.first) / layout.foregrounds;
}

TEST(TerminalStyle, PcColoursBecomeTerminalColours) {
  // 0x1E: yellow (PC 14) on blue (PC 1); terminal yellow is 3 + 8, blue is 4.
  const TerminalStyle s = StyleOf(0x1e, k256Colours);
  EXPECT_EQ(Foreground(s, k256Colours), 11);
  EXPECT_EQ(Background(s, k256Colours), 4);
  EXPECT_FALSE(s.bold);
  // 0x04 red on black, 0x03 cyan on black.
  EXPECT_EQ(Foreground(StyleOf(0x04, k256Colours), k256Colours), 1);
  EXPECT_EQ(Foreground(StyleOf(0x03, k256Colours), k256Colours), 6);
  // With 8 colours the bright half is shown bold.
  const TerminalStyle eight = StyleOf(0x0f, k8Colours);
  EXPECT_TRUE(eight.bold);
  // PC 15 is white 7 with the bright bit; that bit went into bold.
  EXPECT_EQ(Foreground(eight, k8Colours), 7);
}

TEST(TerminalStyle, BitSevenBlinksOrBrightens) {
  const TerminalStyle blinking = StyleOf(0x8f, k256Colours);
  EXPECT_TRUE(blinking.blink);
  EXPECT_EQ(Background(blinking, k256Colours), 0);
  const TerminalStyle bright = StyleOf(0x9f, k256NoBlink);
  EXPECT_FALSE(bright.blink);
  // Bit 7 makes background 1 into 9, and 9 becomes 4 + 8 = 12.
  EXPECT_EQ(Background(bright, k256NoBlink), 12);  // bright blue
  EXPECT_EQ(PairLayoutFor(k256NoBlink).Count(), 256);
  EXPECT_EQ(PairLayoutFor(k8Colours).Count(), 64);
  EXPECT_EQ(PairLayoutFor(k8Colours).first, 0);  // all 64 pairs, pair 0 black on black
  EXPECT_EQ(StyleOf(0x00, k8Colours).pair, 0);
  EXPECT_EQ(PairLayoutFor(k256Colours).first, 1);
}

TEST(TerminalStyle, MonochromeRenditions) {
  EXPECT_TRUE(StyleOf(0x70, kMonochrome).reverse);
  EXPECT_TRUE(StyleOf(0x0f, kMonochrome).bold);
  EXPECT_TRUE(StyleOf(0x01, kMonochrome).underline);
  EXPECT_TRUE(StyleOf(0x00, kMonochrome).invisible);
  EXPECT_TRUE(StyleOf(0x8f, kMonochrome).blink);
  const TerminalStyle normal = StyleOf(0x07, kMonochrome);
  EXPECT_FALSE(normal.bold || normal.reverse || normal.underline || normal.invisible);
  // Monochrome styles leave the pair at the default colours and differ in their flags alone.
  EXPECT_EQ(normal.pair, 0);
}

}  // namespace
}  // namespace tb
