/*
 * Drives the main menu with queued keys and checks the chosen screen, the fiscal year and the text
 * on the bottom rows. SetUp links a year owned by the fixture and installs a key hook that records
 * the screen before each key it reads. Queue all keys before calling MainMenuPopup, because it
 * returns only after reading them.
 */
#include "tui/main_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/hot_keys.h"
#include "tui/message_area.h"
#include "tui/popup_test_support.h"
#include "tui/vocabulary.h"

namespace tb {
namespace {

class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartPopupUnitsForTest();
    // Distinct colours let an attribute identify the segment it belongs to.
    SetUIColours(0x03, 0x0C, 0x04, 0x8F, 0x02, 0x05, 0x70, 0x74, true);
    SetVocabularyColours(0x03, 0x0C);
    LinkFiscalYear(fiscalYear_);
    Keys().KeyReadHook = SnapshotThenGetKey;
    SeenScreens().clear();
  }

  int16_t fiscalYear_ = 1989;
};

TEST_F(MainMenuTest, StartUpInstallsTheMenuAndTheVocabulary) {
  InitMainMenu();
  EXPECT_EQ(MainMenuUnit().MainMenuHook, &MainMenuPopup);
  // The length 2 is needed because the colour switch begins with a zero byte, which would
  // otherwise end the literal.
  EXPECT_EQ(Vocabulary().EnterWord, std::string("\0\x03", 2) + "Enter ");
  EXPECT_EQ(Vocabulary().EveryWord, std::string("\0\x0C", 2) + "Every 1,2,3, ...,");
}

TEST_F(MainMenuTest, ShowsTheTwoLinesWithTheirKeyLetters) {
  PushKeyCodes({'x'});
  MainMenuPopup();
  // Closing the menu redraws only the title in row 23, so rows 24 and 25 can be read afterwards.
  const std::string seen = CellMemory();  // the menu stays on the message rows
  EXPECT_EQ(SeenRow(seen, 24),
            "Configure  Exit       Tallybooks     Phone Directory" + std::string(28, ' '));
  EXPECT_EQ(SeenRow(seen, 25),
            "Summary    Reminder   inVentory   install New fiscal year" + std::string(23, ' '));
  EXPECT_EQ(SeenAttr(seen, 1, 24), 0x0C);
  EXPECT_EQ(SeenAttr(seen, 2, 24), 0x03);
  EXPECT_EQ(SeenAttr(seen, 12, 24), 0x0C);
  EXPECT_EQ(SeenAttr(seen, 11, 25), 0x03);
  EXPECT_EQ(SeenAttr(seen, 12, 25), 0x0C);  // the R of Reminder
  // "Summary" and four blanks fill columns 1 to 11, "Reminder" and three blanks 12 to 22, and "in"
  // 23 and 24.
  EXPECT_EQ(SeenAttr(seen, 25, 25), 0x0C);  // the V of inVentory
  EXPECT_EQ(SeenAttr(seen, 43, 25), 0x0C);  // the N of New
  EXPECT_EQ(MessageArea().ScreenNo, 0);
}

TEST_F(MainMenuTest, ItemKeysChooseTheirScreensAndOtherKeysNothing) {
  const std::vector<std::pair<uint8_t, int16_t>> items = {{'c', 30}, {'E', 29}, {'p', 19},
                                                          {'r', 22}, {'v', 26}, {'N', 31}};
  for (const auto& [key, screen] : items) {
    PushKeyCodes({key});
    MainMenuPopup();
    EXPECT_EQ(MainMenuUnit().CurrentMenu, screen) << key;
  }
  // Starting from a known screen shows that an unknown key keeps the old choice.
  MainMenuUnit().CurrentMenu = 22;
  PushKeyCodes({'x'});
  MainMenuPopup();
  EXPECT_EQ(MainMenuUnit().CurrentMenu, 22);
  EXPECT_EQ(MainMenuUnit().PreviousMenu, 22);
  PushKeyCodes({kKeyEsc});
  MainMenuPopup();
  EXPECT_EQ(MainMenuUnit().CurrentMenu, 22);
  EXPECT_EQ(fiscalYear_, 1989);
}

TEST_F(MainMenuTest, TheAccountAndSummaryMenusAskForTheFiscalYear) {
  PushKeyCodes({'t', '1', '9', '9', '0', kKeyEnter});
  MainMenuPopup();
  EXPECT_EQ(MainMenuUnit().CurrentMenu, 3);
  EXPECT_EQ(fiscalYear_, 1990);
  EXPECT_EQ(MainMenuUnit().PreviousFiscalYear, 1989);
  ASSERT_GE(SeenScreens().size(), 1u);  // the number entry reads through the hook
  // The first snapshot already shows the year prompt, with the menu's title still in row 23.
  EXPECT_EQ(SeenRow(SeenScreens()[0], 23, 2, 16), " EXIT  PROGRAM ");
  EXPECT_EQ(SeenRow(SeenScreens()[0], 25, 1, 20), "Enter  Fiscal Year: ");
  EXPECT_EQ(SeenAttr(SeenScreens()[0], 1, 25), 0x03);
  EXPECT_EQ(RowText(25, 1, 15), "* Please Wait *");
  EXPECT_EQ(RowText(23, 2, 16), std::string(15, '\xCD'));  // screen 0 again

  // Esc drops the digit already typed, so the year stays 1990 although screen 4 is chosen.
  PushKeyCodes({'s', '2', kKeyEsc});
  MainMenuPopup();
  EXPECT_EQ(MainMenuUnit().CurrentMenu, 4);
  EXPECT_EQ(MainMenuUnit().PreviousMenu, 3);
  EXPECT_EQ(fiscalYear_, 1990);
}

TEST_F(MainMenuTest, HotKeysAreServedWhileTheMenuWaits) {
  Keys().KeyReadHook = GetKey;
  // The hot key uses up F9 and Enter; only 'e' reaches the menu.
  PushKeyCodes({kKeyF9, kKeyEnter, 'e'});
  MainMenuPopup();
  EXPECT_EQ(MainMenuUnit().CurrentMenu, 29);
  EXPECT_EQ(HotKeyUnit().WorkingDate.Day, 5);
}

}  // namespace
}  // namespace tb
