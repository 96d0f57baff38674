/*
 * Shows a two-line menu in the message area, turns one key into a screen number and, for two of
 * the screens, lets the user change the fiscal year. The choice and the previous values stay in
 * the one shared state for callers to read. InitMainMenu replaces that whole state, so
 * LinkFiscalYear has to be called after it, or the link is lost.
 */
#include "tui/main_menu.h"

#include <array>

#include "tui/field_editor.h"
#include "tui/hot_keys.h"
#include "tui/keys.h"
#include "tui/message_area.h"
#include "tui/screen_titles.h"
#include "tui/vocabulary.h"

namespace tb {
namespace {

constexpr int16_t kAccountMenuScreen = 3;
constexpr int16_t kSummaryMenuScreen = 4;

struct MenuItem {
  uint8_t Key;
  int16_t Screen;
};

constexpr std::array<MenuItem, 8> kMenuItems = {{
    {'C', 30},  // Configure
    {'E', 29},  // Exit
    {'T', 3},   // Tallybooks
    {'P', 19},  // Phone Directory
    {'S', 4},   // Summary
    {'R', 22},  // Reminder
    {'V', 26},  // inVentory
    {'N', 31},  // install New fiscal year
}};

// An item whose key letter is its initial.
std::string Item(std::string_view text, int padding) {
  // Ends in the normal colour, so the padding and whatever follows are not highlighted.
  const MessageAreaState& m = MessageArea();
  return m.HighEsc + std::string(text.substr(0, 1)) + m.NormalEsc + std::string(text.substr(1)) +
         std::string(padding, ' ');
}

// An item whose key letter `key` follows `before`.
std::string Item(std::string_view before, char key, std::string_view after) {
  const MessageAreaState& m = MessageArea();
  return m.NormalEsc + std::string(before) + m.HighEsc + key + m.NormalEsc + std::string(after);
}

int16_t ScreenOfItem(uint8_t key) {
  for (const MenuItem& item : kMenuItems) {
    if (item.Key == key) return item.Screen;
  }
  // Zero can stand for "no item" because no entry of the table has screen 0.
  return 0;
}

}  // namespace

MainMenuState& MainMenuUnit() {
  static MainMenuState state;
  return state;
}

void LinkFiscalYear(int16_t& fiscalYear) { MainMenuUnit().LinkedFiscalYear = &fiscalYear; }

int16_t& MenuFiscalYear() {
  MainMenuState& mm = MainMenuUnit();
  return mm.LinkedFiscalYear != nullptr ? *mm.LinkedFiscalYear : mm.OwnFiscalYear;
}

void InstallMainMenu() { MainMenuUnit().MainMenuHook = MainMenuPopup; }

std::string MainMenuLine1() {
  return Item("Configure", 2) + Item("Exit", 7) + Item("Tallybooks", 5) +
         Item("Phone Directory", 0);
}

std::string MainMenuLine2() {
  return Item("Summary", 4) + Item("Reminder", 3) + Item("in", 'V', "entory") + "   " +
         Item("install ", 'N', "ew fiscal year");
}

void MainMenuPopup() {
  MainMenuState& mm = MainMenuUnit();
  int16_t& fiscalYear = MenuFiscalYear();
  // Saved before the key is read, so it is updated even when nothing is chosen.
  mm.PreviousMenu = mm.CurrentMenu;
  mm.PreviousFiscalYear = fiscalYear;
  PushScreen(kMainMenuScreen);
  ShowMessage(MainMenuLine1(), MainMenuLine2());
  ReadKeyWithHotKeys();
  MessageArea().NoticeText.clear();
  // The upper-case form of the key is looked up, so 'c' and 'C' both give 30.
  const int16_t chosen = ScreenOfItem(Keys().KeyUpper);
  if (chosen != 0) {
    mm.CurrentMenu = chosen;
    if (chosen == kAccountMenuScreen || chosen == kSummaryMenuScreen) {
      // Editing a copy leaves the linked year untouched until the entry is finished and differs.
      int16_t entered = fiscalYear;
      EnterInteger(entered, "", Vocabulary().EnterWord + " Fiscal Year: ");
      if (entered != fiscalYear) {
        ShowMessage("", MessageArea().PleaseWait);
        fiscalYear = entered;
      }
    }
  }
  PopScreen();
}

void InitMainMenu() {
  MainMenuUnit() = MainMenuState{};
  InstallMainMenu();
  HotKeyUnit() = HotKeyState{};
  // Reads the message colours, so the message area must be set up first.
  SetVocabularyColours(MessageArea().NormalAttr, MessageArea().HighAttr);
}

}  // namespace tb
