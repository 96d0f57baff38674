// The bottom three rows of the screen: row 23, the status line (a double line carrying the title
// of the current screen, the lock indicators and a clock), and rows 24 and 25, the message area
// through which the programs say what they do, ask and report errors. Also the message colours
// and the library's standard texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace tb {

constexpr int kScreenCount = 32;
constexpr int kScreenStackSize = 31;
constexpr int kStatusRow = 23;

struct MessageAreaState {
  uint8_t NormalAttr = 7;
  uint8_t HighAttr = 15;
  uint8_t LineAttr = 7;
  uint8_t CapsAttr = 7;
  uint8_t NumAttr = 7;
  uint8_t ScrollAttr = 143;
  uint8_t FrameAttr = 112;
  uint8_t TitleAttr = 112;
  // Colour switches to the two message colours, and the status line: a switch to LineAttr and
  // 80 double-line characters.
  std::string NormalEsc;
  std::string HighEsc;
  std::string FrameLine;
  // The standard texts, each segment behind its colour switch.
  std::string EscToExit;        // "Esc" " to exit"
  std::string PressAnyKey;      // "Press Any Key to Continue"
  std::string PleaseWait;       // "* Please Wait *"
  std::string EscToAbortPrint;  // "Press " "ESC" " to abort print "
  std::string CapsIndicator;
  std::string NumIndicator;
  std::string ScrollIndicator;
  std::string EnterSymbol;  // the Enter key's symbol, no colour switch
  // Texts the callers fill: the current activity and the progress for ShowMessage, and the line
  // ShowNotice shows above "Press Any Key to Continue".
  std::string MessageText1;
  std::string MessageText2;
  std::string NoticeText;
  // The titles of the screens, by screen number (filled by the program's screen set-up).
  std::array<std::string, kScreenCount> ScreenTitles;
  int16_t ScreenNo = 0;
  std::array<int16_t, kScreenStackSize + 1> ScreenStack{};  // entries 1 to 31; 0 stays 0
  int ScreenStackTop = 0;
  // What the status line shows now.
  bool ClockEnabled = false;
  bool ClockShown = false;
  int ClockHour = -1;  // -1: nothing drawn yet
  int ClockMinute = -1;
  bool LocksDrawn = false;
  LockFlags LastLocks;
};

// The one state of the message area and status line.
MessageAreaState& MessageArea();

// Sets the eight colours, rebuilds NormalEsc, HighEsc, FrameLine and the standard texts, and with
// drawLine draws FrameLine across row 23.
void SetUIColours(uint8_t normal, uint8_t highlight, uint8_t line, uint8_t scroll, uint8_t num,
                  uint8_t caps, uint8_t frame, uint8_t title, bool drawLine);
// Start-up: plain colours, screen 0, an empty screen stack. Runs after InitScreen.
void InitMessageLine();

// The two lines in rows 24 and 25, each row's rest blanked; the caller's window and cursor shape
// are kept.
void ShowMessage(std::string_view line1, std::string_view line2);
// NoticeText above "Press Any Key to Continue", then one key read through the key-read hook.
void ShowNotice();

// The screen-number stack (at most 31 earlier screens; a push beyond is ignored), each change
// shown as the title on the status line.
void PushScreen(int16_t n);
void PopScreen();
// The title of ScreenNo, 18 characters at most, on the status line from column 2.
void ShowScreenTitle();

}  // namespace tb
