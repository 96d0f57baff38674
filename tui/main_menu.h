// The main-menu pop-up: two lines on the message area from which the user jumps to a screen of
// the package (and, for the account and summary menus, may change the fiscal year). The library
// start-up installs it in MainMenuHook; neither program of the kit calls the hook.
#pragma once

#include <cstdint>
#include <string>

namespace tb {

using MainMenuProc = void (*)();

struct MainMenuState {
  MainMenuProc MainMenuHook = nullptr;
  int16_t CurrentMenu = 0;   // screen number last chosen
  int16_t PreviousMenu = 0;  // CurrentMenu when the pop-up was last opened
  // The program's fiscal year once linked (LinkFiscalYear); until then the menu's own.
  int16_t* LinkedFiscalYear = nullptr;
  int16_t OwnFiscalYear = 0;
  int16_t PreviousFiscalYear = 0;  // the fiscal year when the pop-up was last opened
};

// The one state of the main menu.
MainMenuState& MainMenuUnit();

// Makes `fiscalYear`, the program's, the year the menu shows and changes; it must outlive every
// use of the menu.
void LinkFiscalYear(int16_t& fiscalYear);
int16_t& MenuFiscalYear();

// MainMenuHook := MainMenuPopup.
void InstallMainMenu();

// The two menu lines, their key letters highlighted.
std::string MainMenuLine1();
std::string MainMenuLine2();

// Shows the menu and reads one key through the hot-key reader. An item's key chooses its screen
// (CurrentMenu); for the account and summary menus the fiscal year is asked for, starting from
// the current one. Any other key chooses nothing.
void MainMenuPopup();

// Start-up of the menus: the hook emptied and the menu installed, the hot-key reader's state
// fresh, the vocabulary in the message colours.
void InitMainMenu();

}  // namespace tb
