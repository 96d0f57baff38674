/*
 * Drives ReadKeyWithHotKeys with keys pushed beforehand and checks the key it returns, then what
 * the served keys left behind: screen number, working date, window position. The tests go through
 * ReadOn, which sets the screen, pushes the keys, reads once and requires the queue to be empty. A
 * key list therefore holds the hot key, the keys that close what it opens and, where the reader
 * goes on reading, a last key such as 'q' to be returned.
 */
#include "tui/hot_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/dates.h"
#include "tui/default_colours.h"
#include "tui/message_area.h"
#include "tui/popup_test_support.h"
#include "tui/screen.h"
#include "tui/window_positions.h"

namespace tb {
namespace {

class HotKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartPopupUnitsForTest();
    AttachConfiguration(config_);
  }

  // The key ReadKeyWithHotKeys hands back after the keys pushed, on screen `screen`.
  static uint8_t ReadOn(int16_t screen, const std::vector<uint8_t>& keys) {
    MessageArea().ScreenNo = screen;
    PushKeyCodes(keys);
    ReadKeyWithHotKeys();
    // A key left over would mean that a hot key was returned instead of served: with F1, 'x', 'q'
    // on screen 5, two would remain.
    EXPECT_EQ(PendingTestKeys(), 0u);
    return Keys().LastKey;
  }

  ConfigV3 config_;
};

struct HotKeyCase {
  const char* what;
  int16_t screen;
  std::vector<uint8_t> keys;
  uint8_t returned;
};

TEST_F(HotKeysTest, FunctionKeysAreServedOrReturned) {
  const std::vector<HotKeyCase> cases = {
      {"F1 on screen 0 is returned", 0, {kKeyF1}, kKeyF1},
      {"F1 elsewhere opens help; a key closes it", 5, {kKeyF1, 'x', 'q'}, 'q'},
      {"F10 opens the calculator", 0, {kKeyF10, kKeyEsc, 'q'}, 'q'},
      {"F9 on the date selection screen is returned", kDateSelectionScreen, {kKeyF9}, kKeyF9},
      {"F9 elsewhere opens the calendar", 5, {kKeyF9, kKeyEsc, 'q'}, 'q'},
      {"Shift+F1 on the printer setup screen is returned",
       kPrinterSetupScreen,
       {kKeyShiftF1},
       kKeyShiftF1},
      {"Shift+F1 opens printer setup", 5, {kKeyShiftF1, kKeyEsc, 'q'}, 'q'},
      {"from the phone directory printer setup hands back a blank",
       kPhoneDirectoryScreen,
       {kKeyShiftF1, kKeyEsc},
       ' '},
      {"other extended keys are returned", 5, {kKeyPgDn}, kKeyPgDn},
  };
  for (const HotKeyCase& c : cases) {
    EXPECT_EQ(ReadOn(c.screen, c.keys), c.returned) << c.what;
    // Whatever opened on the way must have put the screen number back.
    EXPECT_EQ(MessageArea().ScreenNo, c.screen) << c.what;
  }
  // The character 187 is no F1.
  MessageArea().ScreenNo = 5;
  // PushKeys sends the byte 0xBB as a typed character, with the same code as F1, so only
  // ExtendedKey tells the two apart.
  PushKeys("\xBB");
  ReadKeyWithHotKeys();
  EXPECT_EQ(Keys().LastKey, 187);
  EXPECT_FALSE(Keys().ExtendedKey);
  ReadOn(kPhoneDirectoryScreen, {kKeyShiftF1, kKeyEsc});
  EXPECT_EQ(Keys().KeyUpper, ' ');
  EXPECT_FALSE(Keys().ExtendedKey);
}

TEST_F(HotKeysTest, NoFunctionKeyIsServedInsideHelpOrASecondCalculator) {
  HelpUnit().HelpActive = true;
  EXPECT_EQ(ReadOn(5, {kKeyF10}), kKeyF10);
  EXPECT_EQ(ReadOn(5, {kKeyF9}), kKeyF9);
  // Help must be off again, or F10 would come back for that reason and the CalcActive test would
  // go unproved.
  HelpUnit().HelpActive = false;
  CalculatorUnit().CalcActive = true;
  EXPECT_EQ(ReadOn(5, {kKeyF10}), kKeyF10);
}

TEST_F(HotKeysTest, F9SelectsTheWorkingDateStartingFromToday) {
  EXPECT_EQ(ReadOn(0, {kKeyF9, kKeyRight, kKeyEnter, 'q'}), 'q');
  EXPECT_EQ(FormatDate(HotKeyUnit().WorkingDate, 2), "06/Jan/89");
  // PgDn goes on from 06/Jan, the date stored by the first F9; starting again from today, 05/Jan,
  // would give 05/Feb.
  ReadOn(0, {kKeyF9, kKeyPgDn, kKeyEnter, 'q'});
  EXPECT_EQ(FormatDate(HotKeyUnit().WorkingDate, 2), "06/Feb/89");
}

TEST_F(HotKeysTest, ArrowsMoveTheCurrentPopUpWindow) {
  SetDefaultColours();
  ApplyWindowPositions(kDefaultWindowPositions);
  BuildWindowLayouts();
  ToggleWindowImage(kCalendarWindow);
  PushWindow(kCalendarWindow);
  EXPECT_EQ(ReadOn(0, {kKeyDown, kKeyLeft, 'q'}), 'q');
  EXPECT_EQ(Screen().WindowTable[kCalendarWindow].Left, 47);
  EXPECT_EQ(Screen().WindowTable[kCalendarWindow].Top, 3);
  EXPECT_TRUE(LibraryConfig().ConfigModified);

  // The digits of the keypad's arrows move it with Scroll Lock on, and are digits without it.
  EXPECT_EQ(ReadOn(0, {'8'}), '8');
  SetTestLockFlags(LockFlags{false, false, true});
  // Up and right undo the earlier down and left: Top goes from 3 to 2 and Left from 47 to 48.
  EXPECT_EQ(ReadOn(0, {'8', '6', 'q'}), 'q');
  EXPECT_EQ(Screen().WindowTable[kCalendarWindow].Left, 48);
  EXPECT_EQ(Screen().WindowTable[kCalendarWindow].Top, 2);
  PopWindow();
  ToggleWindowImage(kCalendarWindow);

  // In a window that does not move, an arrow (or with Scroll Lock a digit) is the caller's.
  EXPECT_EQ(ReadOn(0, {'4'}), kKeyLeft);
  PushWindow(kGroupItemWindow);
  EXPECT_EQ(ReadOn(0, {kKeyUp}), kKeyUp);
  EXPECT_EQ(Screen().WindowTable[kGroupItemWindow].Top, 2);
}

}  // namespace
}  // namespace tb
