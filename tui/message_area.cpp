/*
 * Builds the coloured standard texts and writes messages and screen titles to the bottom three
 * rows. All functions share one state: SetUIColours derives the strings from the colours, and the
 * others use them, so it must run before any message or title is shown. PushScreen and PopScreen
 * change the screen number and then redraw the title from it.
 */
#include "tui/message_area.h"

#include <algorithm>

#include "platform/cp437.h"
#include "tui/keys.h"
#include "tui/message_rows.h"
#include "tui/screen.h"
#include "tui/screen_text.h"

namespace tb {
namespace {

constexpr int kTitleTextLength = 20;  // the title's colour switch included

// A zero byte followed by the attribute switches the colour; the two bytes take no column on the
// screen.
std::string Switch(uint8_t attribute) { return std::string{'\0', static_cast<char>(attribute)}; }

}  // namespace

MessageAreaState& MessageArea() {
  static MessageAreaState state;
  return state;
}

void SetUIColours(uint8_t normal, uint8_t highlight, uint8_t line, uint8_t scroll, uint8_t num,
                  uint8_t caps, uint8_t frame, uint8_t title, bool drawLine) {
  MessageAreaState& m = MessageArea();
  m.NormalAttr = normal;
  m.HighAttr = highlight;
  m.LineAttr = line;
  m.ScrollAttr = scroll;
  m.NumAttr = num;
  m.CapsAttr = caps;
  m.FrameAttr = frame;
  m.TitleAttr = title;
  m.NormalEsc = Switch(normal);
  m.HighEsc = Switch(highlight);
  m.FrameLine = Switch(line);
  const std::string doubleLine = Cp437("═");
  for (int i = 0; i < 80; ++i) m.FrameLine += doubleLine;
  m.EscToExit = m.HighEsc + "Esc" + m.NormalEsc + " to exit";
  m.PressAnyKey = m.NormalEsc + "Press Any Key to Continue";
  m.PleaseWait = m.NormalEsc + "* Please Wait *";
  m.EscToAbortPrint = m.NormalEsc + "Press " + m.HighEsc + "ESC" + m.NormalEsc + " to abort print ";
  m.CapsIndicator = Switch(caps) + "Caps";
  m.NumIndicator = Switch(num) + "Num";
  m.ScrollIndicator = Switch(scroll) + "Scroll";
  m.EnterSymbol = Cp437("◄──┘");
  if (drawLine) WriteTextOnScreen(1, kStatusRow, m.FrameLine);
}

void InitMessageLine() {
  SetUIColours(7, 15, 7, 143, 7, 7, 112, 112, false);
  MessageAreaState& m = MessageArea();
  m.ScreenNo = 0;
  m.TitleAttr = 112;
  m.ScreenStack.fill(0);
  m.ScreenStackTop = 0;
}

void ShowMessage(std::string_view line1, std::string_view line2) {
  // The message window is selected, not pushed: a full window stack must not send the message
  // elsewhere or cost the caller its window.
  const int16_t window = SelectWindow(kMessageWindow);
  // The cursor shape is set to 0 while the rows are written and then restored.
  const int shape = Screen().CursorShape;
  SetCursorShape(0);
  WriteMessageRows(line1, line2);
  SetCursorShape(shape);
  SelectWindow(window);
}

void ShowNotice() {
  const MessageAreaState& m = MessageArea();
  ShowMessage(m.NoticeText, m.PressAnyKey);
  ReadKeyViaHook();
}

void PushScreen(int16_t n) {
  MessageAreaState& m = MessageArea();
  // The index is raised first, so entry 0 is never written and stays 0. A push onto a full stack
  // changes nothing but still redraws the title.
  if (m.ScreenStackTop < kScreenStackSize) {
    ++m.ScreenStackTop;
    m.ScreenStack[m.ScreenStackTop] = m.ScreenNo;
    m.ScreenNo = n;
  }
  ShowScreenTitle();
}

void PopScreen() {
  MessageAreaState& m = MessageArea();
  // With an empty stack this reads entry 0, so an extra pop gives screen 0.
  m.ScreenNo = m.ScreenStack[m.ScreenStackTop];
  if (m.ScreenStackTop > 0) --m.ScreenStackTop;
  ShowScreenTitle();
}

void ShowScreenTitle() {
  const MessageAreaState& m = MessageArea();
  ReadCursor();
  std::string text = std::string{'\0', static_cast<char>(m.TitleAttr)};
  if (m.ScreenNo >= 0 && m.ScreenNo < kScreenCount) text += m.ScreenTitles[m.ScreenNo];
  if (text.size() < kTitleTextLength) {
    // The filler starts with FrameLine's own colour switch. A 15-character title makes 17 bytes,
    // so three are added: the switch and one line character.
    text += m.FrameLine.substr(0, kTitleTextLength - text.size());
  }
  // Twenty bytes less the two of the switch leave 18 title characters.
  text.resize(std::min<size_t>(text.size(), kTitleTextLength));
  WriteTextOnScreen(2, kStatusRow, text);
}

}  // namespace tb
