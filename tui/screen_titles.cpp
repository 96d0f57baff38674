/*
 * Holds the fixed titles, indexed by screen number, and copies them into the message area's own
 * strings. `ScreenTitles` gets these values only when BuildScreenTitles runs, so that call comes
 * before the titles are used.
 */
#include "tui/screen_titles.h"

#include <string>

namespace tb {

// A title's position is its screen number: kPrinterSetupScreen, 27, picks "PRINTER SET UP ". A
// title put in or taken out in the middle would shift the ones after it.
const std::array<std::string_view, kScreenCount> kScreenTitles = {
    "",                 // 0
    "  SELECT DATE  ",  // 1
    "  CALCULATOR   ",  // 2
    " ACCOUNT MENU  ",  // 3
    " SUMMARY  MENU ",  // 4
    "     EDIT      ",  // 5
    "JUGGLE DATABASE",  // 6
    "  MARK  RANGE  ",  // 7
    "    SEARCH     ",  // 8
    "  CATEGORIES   ",  // 9
    "ACCOUNTS SYSTEM",  // 10
    "     PRINT     ",  // 11
    " TAILOR SYSTEM ",  // 12
    "   RECONCILE   ",  // 13
    "BILLING  SYSTEM",  // 14
    "   SUMMARIZE   ",  // 15
    " INSTALLATION  ",  // 16
    "     GRAPH     ",  // 17
    "  INFORMATION  ",  // 18
    "PHONE DIRECTORY",  // 19
    " JUGGLE PHONE  ",  // 20
    " SEARCH PHONE  ",  // 21
    "   REMINDER    ",  // 22
    "JUGGLE REMINDER",  // 23
    "SELECT CATEGORY",  // 24
    "SELECT  ACCOUNT",  // 25
    "   INVENTORY   ",  // 26
    "PRINTER SET UP ",  // 27
    "  SET  COLORS  ",  // 28
    " EXIT  PROGRAM ",  // 29
    "   CONFIGURE   ",  // 30
    "CARRY OVER INST",  // 31
};

void BuildScreenTitles() {
  MessageAreaState& m = MessageArea();
  for (int n = 0; n < kScreenCount; ++n) m.ScreenTitles[n] = std::string(kScreenTitles[n]);
}

}  // namespace tb
