/*
 * Checks the message rows, the screen titles, the clock and the lock indicators by reading back
 * the characters and attributes in cell memory. The fixture starts the screen library and gives
 * each kind of text its own colour, so an attribute tells which segment wrote a cell. Queued keys
 * and a test clock stand in for the user, which lets waiting and passing minutes be tested without
 * real delay.
 */
#include "tui/message_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/testing/test_backend.h"
#include "tui/keys.h"
#include "tui/screen.h"
#include "tui/screen_text.h"
#include "tui/status_line.h"
#include "tui/test_support.h"

namespace tb {
namespace {

std::string Line(int count) { return std::string(count, '\xCD'); }  // the double line, CP437

class MessageAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartScreenLibraryForTest();
    // The colour set-up of upgrade23, with distinct colours to tell the segments apart.
    SetUIColours(0x03, 0x0C, 0x04, 0x8F, 0x02, 0x05, 0x70, 0x74, true);
  }
};

TEST_F(MessageAreaTest, ColoursBuildTheSwitchesTheStatusLineAndTheStandardTexts) {
  const MessageAreaState& m = MessageArea();
  EXPECT_EQ(m.NormalEsc, std::string("\0\x03", 2));
  EXPECT_EQ(m.HighEsc, std::string("\0\x0C", 2));
  EXPECT_EQ(m.FrameLine, std::string("\0\x04", 2) + Line(80));
  // The literal is split because E is a hexadecimal digit and would be read as part of \x0C. The
  // length 15 is 2 + 3 + 2 + 8 and is needed because of the zero bytes.
  EXPECT_EQ(m.EscToExit, std::string("\0\x0C"
                                     "Esc\0\x03 to exit",
                                     15));
  EXPECT_EQ(m.EscToAbortPrint, std::string("\0\x03Press \0\x0C"
                                           "ESC\0\x03 to abort print ",
                                           31));
  EXPECT_EQ(m.PressAnyKey, m.NormalEsc + "Press Any Key to Continue");
  EXPECT_EQ(m.ScrollIndicator, std::string("\0\x8FScroll", 8));
  EXPECT_EQ(m.EnterSymbol, "\x11\xC4\xC4\xD9");
  EXPECT_EQ(RowText(23), Line(80));
  EXPECT_EQ(AttrAt(1, 23), 0x04);
  EXPECT_EQ(AttrAt(80, 23), 0x04);
}

TEST_F(MessageAreaTest, ShowMessageWritesBothRowsAndBlanksTheirRest) {
  GotoWindowXY(1, 24);
  // Old text fills both rows, so blanks found later must have been written by ShowMessage.
  WriteText(std::string(80, 'o') + std::string(80, 'o'));
  PushWindow(kWorkWindow);
  GotoWindowXY(4, 5);
  SetCursorShape(2);

  ShowMessage("", MessageArea().NormalEsc + "Processing " + MessageArea().HighEsc + "CODES");
  EXPECT_EQ(RowText(24), std::string(80, ' '));
  EXPECT_EQ(RowText(25), "Processing CODES" + std::string(64, ' '));
  EXPECT_EQ(AttrAt(1, 25), 0x03);
  // "Processing " takes 11 columns, so the highlighted word starts at column 12 and ends at 16.
  // The blanked rest from column 17 has attribute 7, not a message colour.
  EXPECT_EQ(AttrAt(12, 25), 0x0C);
  EXPECT_EQ(AttrAt(17, 25), 7);
  EXPECT_EQ(AttrAt(1, 24), 7);
  // Window, stack depth and cursor shape must be as the caller left them.
  EXPECT_EQ(Screen().CurrentWindow, kWorkWindow);
  EXPECT_EQ(Screen().WindowStackTop, 1);
  EXPECT_EQ(Screen().CursorShape, 2);

  // A first line longer than the row runs into the second, which then overwrites it; a long
  // second line ends at the end of the screen.
  ShowMessage(std::string(85, 'a'), std::string(90, 'b'));
  EXPECT_EQ(RowText(24), std::string(80, 'a'));
  EXPECT_EQ(RowText(25), std::string(80, 'b'));
}

TEST_F(MessageAreaTest, ShowMessageFindsTheMessageRowsWithAFullWindowStack) {
  // Fifteen pushes, windows 2 to 16, fill the window stack.
  for (int16_t n = 2; n <= 16; ++n) PushWindow(n);
  ASSERT_EQ(Screen().WindowStackTop, 15);
  // Window 16 is cut down to row 1, so a message written into the current window by mistake would
  // miss rows 24 and 25.
  Screen().WindowTable[16] = WindowRec{1, 1, 80, 1};
  ShowMessage("first", "second");
  EXPECT_EQ(RowText(24, 1, 5), "first");
  EXPECT_EQ(RowText(25, 1, 6), "second");
  EXPECT_EQ(Screen().CurrentWindow, 16);
  EXPECT_EQ(Screen().WindowStackTop, 15);
}

TEST_F(MessageAreaTest, ShowNoticeWaitsForOneKeyThroughTheHook) {
  Keys().KeyReadHook = &GetKey;
  MessageArea().NoticeText = "Path not found";
  PushKeys("xy");
  ShowNotice();
  EXPECT_EQ(RowText(24, 1, 15), "Path not found ");
  EXPECT_EQ(RowText(25, 1, 26), "Press Any Key to Continue ");
  EXPECT_EQ(AttrAt(1, 25), 0x03);
  // Two keys were queued; finding 'x' and not 'y' shows that just one was read.
  EXPECT_EQ(Keys().LastKey, 'x');
}

TEST_F(MessageAreaTest, ScreenTitlesFillTwentyCharactersOfTheStatusLine) {
  MessageAreaState& m = MessageArea();
  // This title has 15 characters and fills columns 2 to 16, so column 17 is the line again, in the
  // line's colour.
  m.ScreenTitles[2] = "  CALCULATOR   ";
  m.ScreenTitles[3] = "A TITLE FAR TOO LONG";
  PushWindow(kLowerWorkWindow);
  GotoWindowXY(7, 8);

  PushScreen(2);
  EXPECT_EQ(RowText(23, 1, 18), Line(1) + "  CALCULATOR   " + Line(2));
  EXPECT_EQ(AttrAt(2, 23), 0x74);
  EXPECT_EQ(AttrAt(16, 23), 0x74);
  EXPECT_EQ(AttrAt(17, 23), 0x04);
  // Drawing a title must not move the caller's cursor.
  EXPECT_EQ(Screen().WindowX, 7);
  EXPECT_EQ(Screen().WindowY, 8);

  PushScreen(3);
  // Of the 20 characters 18 fit, in columns 2 to 19, and column 20 keeps the line.
  EXPECT_EQ(RowText(23, 2, 20), "A TITLE FAR TOO LO" + Line(1));

  PushScreen(0);
  // The mark at column 18 must survive, which shows that an empty title writes no further than
  // column 17.
  WriteTextOnScreen(18, 23, "x");
  ShowScreenTitle();
  EXPECT_EQ(RowText(23, 1, 18), Line(17) + "x");  // 16 line characters from column 2

  PushScreen(99);  // no such screen: no title
  EXPECT_EQ(RowText(23, 2, 17), Line(16));
}

TEST_F(MessageAreaTest, TheScreenStackHoldsThirtyOneScreens) {
  MessageAreaState& m = MessageArea();
  for (int16_t n = 1; n <= 31; ++n) m.ScreenTitles[n] = "TITLE " + std::to_string(n);
  // The first push stores screen 0 and the 31st stores 30. The 32nd finds the stack full, so
  // screen 31 stays current.
  for (int16_t n = 1; n <= 32; ++n) PushScreen(n);
  EXPECT_EQ(m.ScreenNo, 31);
  EXPECT_EQ(RowText(23, 2, 9), "TITLE 31");
  for (int16_t expected = 30; expected >= 0; --expected) {
    PopScreen();
    EXPECT_EQ(m.ScreenNo, expected);
  }
  // One pop more than there were pushes must stay at screen 0 and not take the index below zero.
  PopScreen();
  EXPECT_EQ(m.ScreenNo, 0);
  EXPECT_EQ(m.ScreenStackTop, 0);
}

TEST(ClockTextTest, ShowsTwelveHourTime) {
  // Year, month, day and weekday, where weekday 0 is Sunday and 4 is Thursday.
  const DateRec date{1989, 1, 5, 4};
  struct Case {
    int hour, minute;
    std::string text;
  };
  // Hours 0 and 12 are both shown as 12, and later hours lose 12: 17:07 becomes 5:07pm. A
  // one-digit hour gets a leading blank, so the text keeps its 21 columns.
  const std::vector<Case> cases = {
      {0, 0, "Thu 05/Jan/89 12:00am"},  {0, 59, "Thu 05/Jan/89 12:59am"},
      {9, 5, "Thu 05/Jan/89  9:05am"},  {11, 59, "Thu 05/Jan/89 11:59am"},
      {12, 0, "Thu 05/Jan/89 12:00pm"}, {12, 59, "Thu 05/Jan/89 12:59pm"},
      {17, 7, "Thu 05/Jan/89  5:07pm"}, {23, 30, "Thu 05/Jan/89 11:30pm"}};
  for (const Case& c : cases) EXPECT_EQ(ClockText(date, c.hour, c.minute), c.text);
  EXPECT_EQ(ClockText(DateRec{1989, 1, 8, 0}, 12, 0).substr(0, 3), "Sun");
  EXPECT_EQ(ClockText(DateRec{1989, 1, 5, 9}, 12, 0).substr(0, 3), "???");
}

TEST_F(MessageAreaTest, TheClockIsRedrawnWhenTheMinuteChanges) {
  MessageArea().ClockEnabled = true;
  PushKeys("k");
  GetKey();  // the clock starts at Thursday, 5 January 1989, 17:07:00
  EXPECT_TRUE(MessageArea().ClockShown);
  EXPECT_EQ(RowText(23, 58, 78), "Thu 05/Jan/89  5:07pm");
  EXPECT_EQ(AttrAt(58, 23), 0x70);
  EXPECT_EQ(AttrAt(78, 23), 0x70);
  EXPECT_EQ(AttrAt(79, 23), 0x04);
  EXPECT_EQ(Dates().Today.Day, 5);

  // The marks show whether the clock is redrawn: they must last through 17:07:30 and vanish at
  // 17:08.
  WriteTextOnScreen(58, 23, "xxx");
  Delay(30 * 1000);
  UpdateStatusLine();  // 17:07:30: nothing to redraw
  EXPECT_EQ(RowText(23, 58, 60), "xxx");
  Delay(30 * 1000);
  UpdateStatusLine();
  EXPECT_EQ(RowText(23, 58, 78), "Thu 05/Jan/89  5:08pm");

  ClearKeyReadHook();
  EXPECT_FALSE(MessageArea().ClockEnabled);
}

TEST_F(MessageAreaTest, TheClockKeepsTimeWhileAKeyIsAwaited) {
  MessageArea().ClockEnabled = true;
  // The key arrives two minutes after the wait begins, so 5:09pm can appear only if the status
  // line is updated while GetKey waits.
  PushKeyPause(2 * 60 * 1000);
  PushKeys("k");
  GetKey();
  EXPECT_EQ(Keys().LastKey, 'k');
  EXPECT_EQ(RowText(23, 58, 78), "Thu 05/Jan/89  5:09pm");
}

TEST_F(MessageAreaTest, LockIndicatorsFollowTheKeyboard) {
  PushKeys("k");
  GetKey();
  EXPECT_EQ(RowText(23, 39, 57), Line(19));
  SetTestLockFlags(LockFlags{true, true, true});
  UpdateStatusLine();
  // Caps fills columns 39 to 42, Num 47 to 49 and Scroll 52 to 57, with the double line showing
  // between them.
  EXPECT_EQ(RowText(23, 39, 57), "Caps" + Line(4) + "Num" + Line(2) + "Scroll");
  EXPECT_EQ(AttrAt(39, 23), 0x05);
  EXPECT_EQ(AttrAt(47, 23), 0x02);
  EXPECT_EQ(AttrAt(52, 23), 0x8F);
  EXPECT_TRUE(Keys().ScrollLockOn);

  // Num Lock turned off while a key is awaited.
  PushLockFlagsChange(LockFlags{true, false, true});
  PushKeys("k");
  GetKey();
  // An indicator that goes out is replaced by the line in the line's own colour, while its
  // neighbours stay.
  EXPECT_EQ(RowText(23, 47, 49), Line(3));
  EXPECT_EQ(AttrAt(47, 23), 0x04);
  EXPECT_EQ(RowText(23, 39, 42), "Caps");
}

}  // namespace
}  // namespace tb
