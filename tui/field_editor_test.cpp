/*
 * Feeds scripted keys to the field editor and the integer prompt and checks the text or number
 * stored, the cursor, the closing key and the tones. The keys are queued before the call, so an
 * edit runs straight through to the key that ends it. The test library notes the state at the key
 * waits, and the tests read cursor positions in the middle of an edit from these notes. The same
 * fixture serves both halves, since the prompt needs the same library start-up and colours.
 */
#include "tui/field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "platform/testing/test_backend.h"
#include "tui/input_test_support.h"

namespace tb {
namespace {

// Scan codes of the extended keys the editor knows, and a function key it does not.
constexpr char kHome = 71, kUp = 72, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80, kIns = 82,
               kDel = 83, kCtrlEnd = 117, kCtrlLeft = 115, kCtrlRight = 116, kF1 = 59;

// An extended key arrives as two bytes, zero and then the scan code, so Ext(kHome) is 0, 71. The
// braces build the string from two characters; a C string starting with a zero byte would come out
// empty.
std::string Ext(char scanCode) { return std::string{'\0', scanCode}; }

// With the field away from column 1, a screen column cannot pass for a field position: position 4
// is column 14.
constexpr int kFieldColumn = 11;
constexpr int kFieldRow = 5;

class FieldEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartInputLibraryForTest(printDirectory_);
    // 0x70 comes back in the drawing test as the attribute of the field's cells.
    SetUIColours(0x03, 0x0C, 0x04, 0x8F, 0x02, 0x05, 0x70, 0x74, false);
  }

  // Edits `text` at column 11 of row 5 with `keys`; returns the text the caller gets back.
  std::string Edit(std::string text, const std::string& keys, int mode = kFreeText) {
    // EditField takes no coordinates: the field begins where the cursor stands, so this has to
    // come first.
    GotoWindowXY(kFieldColumn, kFieldRow);
    PushKeys(keys);
    EditField(text, mode);
    return text;
  }

  // The field position of the cursor at the last key wait.
  int LastFieldPosition() const { return KeyWaits().back().column - kFieldColumn + 1; }

  TempDir printDirectory_;
};

// Each row runs one edit from start to end. The closing key changes no text itself, so the
// position at its wait is the one left by the keys before it.
TEST_F(FieldEditorTest, KeyTable) {
  struct Case {
    const char* what;
    std::string text;
    std::string keys;
    std::string result;
    int position;  // where the cursor was when the last key was read
    // The key that ended the edit. An extended key is reported as 128 plus its scan code: Down is
    // 128 + 80 = 208 and Up is 128 + 72 = 200.
    uint8_t lastKey;
    // The frequencies in the order played: 250 for a refused key, 500 at the right edge. Typing
    // "ef" on the last cell of "abcd " sounds 500 twice, because 'e' fills position 5, the cursor
    // stays there and 'f' overwrites it.
    std::vector<uint32_t> tones;
  };
  const std::string enter = "\r";
  // In "one two  three " the words start at 1, 5 and 10, and these are the stops of the Ctrl+arrow
  // rows. Where no further word follows, as in "one  ", Ctrl+Right goes to the last cell, position
  // 5. Insert mode pushes text out at the right: "abcde" with "XY" inserted at 1 becomes "XYabc",
  // still five characters.
  const Case cases[] = {
      {"opens after the last non-blank",
       "abc" + std::string(17, ' '),
       enter,
       "abc" + std::string(17, ' '),
       4,
       13,
       {}},
      {"opens on 1 when all blank", "     ", enter, "     ", 1, 13, {}},
      {"opens on the last cell when full", "abcde", enter, "abcde", 5, 13, {}},
      {"Home", "abc  ", Ext(kHome) + enter, "abc  ", 1, 13, {}},
      {"End", "ab   ", Ext(kHome) + Ext(kEnd) + enter, "ab   ", 3, 13, {}},
      {"Left", "abc  ", Ext(kLeft) + enter, "abc  ", 3, 13, {}},
      {"Left at 1", "abc  ", Ext(kHome) + Ext(kLeft) + enter, "abc  ", 1, 13, {250}},
      {"Right", "abc  ", Ext(kHome) + Ext(kRight) + enter, "abc  ", 2, 13, {}},
      {"Right at the end", "abcde", Ext(kRight) + enter, "abcde", 5, 13, {500}},
      {"Backspace", "abcd ", "\b" + enter, "abc  ", 4, 13, {}},
      {"Backspace inside", "abcd ", Ext(kLeft) + "\b" + enter, "abd  ", 3, 13, {}},
      {"Backspace at 1", "abc  ", Ext(kHome) + "\b" + enter, "abc  ", 1, 13, {250}},
      {"Del", "abcd ", Ext(kHome) + Ext(kDel) + enter, "bcd  ", 1, 13, {}},
      {"Ctrl+End", "abcde", Ext(kHome) + Ext(kRight) + Ext(kCtrlEnd) + enter, "a    ", 2, 13, {}},
      {"overwrite", "abcde", Ext(kHome) + "X" + enter, "Xbcde", 2, 13, {}},
      {"insert on a full field",
       "abcde",
       Ext(kHome) + Ext(kIns) + "XY" + enter,
       "XYabc",
       3,
       13,
       {}},
      {"Ins twice is overwrite",
       "abcde",
       Ext(kHome) + Ext(kIns) + Ext(kIns) + "X" + enter,
       "Xbcde",
       2,
       13,
       {}},
      {"End leaves insert mode",
       "ab   ",
       Ext(kHome) + Ext(kIns) + Ext(kEnd) + "X" + enter,
       "abX  ",
       4,
       13,
       {}},
      {"typing on the last cell", "abcd ", "ef" + enter, "abcdf", 5, 13, {500, 500}},
      {"Ctrl+Right",
       "one two  three ",
       Ext(kHome) + Ext(kCtrlRight) + enter,
       "one two  three ",
       5,
       13,
       {}},
      {"Ctrl+Right twice",
       "one two  three ",
       Ext(kHome) + Ext(kCtrlRight) + Ext(kCtrlRight) + enter,
       "one two  three ",
       10,
       13,
       {}},
      {"Ctrl+Right stops at the end",
       "one  ",
       Ext(kHome) + Ext(kCtrlRight) + Ext(kCtrlRight) + enter,
       "one  ",
       5,
       13,
       {}},
      {"Ctrl+Left", "one two  three ", Ext(kCtrlLeft) + enter, "one two  three ", 10, 13, {}},
      {"Ctrl+Left twice",
       "one two  three ",
       Ext(kCtrlLeft) + Ext(kCtrlLeft) + enter,
       "one two  three ",
       5,
       13,
       {}},
      {"Ctrl+Left to the first word",
       "one two  three ",
       Ext(kCtrlLeft) + Ext(kCtrlLeft) + Ext(kCtrlLeft) + enter,
       "one two  three ",
       1,
       13,
       {}},
      {"Ctrl+Left from inside a word",
       "one two",
       Ext(kLeft) + Ext(kCtrlLeft) + enter,
       "one two",
       5,
       13,
       {}},
      {"Ctrl+Left over leading blanks",
       "  ab",
       Ext(kCtrlLeft) + Ext(kCtrlLeft) + enter,
       "  ab",
       2,
       13,
       {}},
      {"a function key", "abc  ", Ext(kF1) + enter, "abc  ", 4, 13, {250}},
      {"a control character", "abc  ", "\x07" + enter, "abc  ", 4, 13, {250}},
      {"Down accepts", "abc  ", "x" + Ext(kDown), "abcx ", 5, 208, {}},
      {"Up accepts", "abc  ", "x" + Ext(kUp), "abcx ", 5, 200, {}},
      {"Esc keeps the caller's text", "abc  ", "x\x1b", "abc  ", 5, 27, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Started again for each case, so that the tones compared below are those of this case alone.
    StartInputLibraryForTest(printDirectory_);
    EXPECT_EQ(Edit(c.text, c.keys), c.result);
    // A wait at column 13 is position 13 - 11 + 1 = 3. The edit must have read at least one key,
    // or there is no last wait to look at.
    EXPECT_EQ(LastFieldPosition(), c.position);
    EXPECT_EQ(Keys().LastKey, c.lastKey);
    EXPECT_EQ(ToneFrequencies(), c.tones);
    // An empty queue shows that the editor read up to the closing key and did not return earlier.
    EXPECT_EQ(PendingTestKeys(), 0u);
  }
}

TEST_F(FieldEditorTest, TonesOfRefusedKeysAndOfTheRightEdge) {
  // Left on position 1 is refused. Then 'x' moves to position 2 in silence, and 'y', typed on that
  // last cell, sounds the right edge, which makes two tones.
  Edit("ab", Ext(kHome) + Ext(kLeft) + "xy\r");
  ASSERT_EQ(RecordedTones().size(), 2u);
  EXPECT_EQ(RecordedTones()[0].frequencyHz, 250u);
  EXPECT_EQ(RecordedTones()[0].durationMs, 100u);
  EXPECT_EQ(RecordedTones()[1].frequencyHz, 500u);
  EXPECT_EQ(RecordedTones()[1].durationMs, 10u);
}

TEST_F(FieldEditorTest, UpperCaseModeStoresAndReportsTheCapital) {
  EXPECT_EQ(Edit("    ", "x1\r", kUpperCase), "X1  ");
  ASSERT_EQ(KeyWaits().size(), 3u);
  // The second wait comes after 'x' was handled, so its last key shows the capital that the editor
  // reported in place of the key pressed.
  EXPECT_EQ(KeyWaits()[1].lastKey, 'X');
  EXPECT_EQ(Edit("    ", "x\r", kFreeText), "x   ");
}

// The text as typed follows every edit of the upper-cased one, with the letters as pressed.
TEST_F(FieldEditorTest, UpperCaseModeKeepsTheTextAsTyped) {
  struct Case {
    // The first two strings go in as the shown text and the text as typed; the last two are what
    // both must be afterwards.
    std::string shown, typedBefore, keys, text, typed;
  };
  // "ABCD" opens on position 4, its last cell. The first Backspace removes the C at 3 and the
  // second the B at 2, which leaves "AD  ", and the typed text loses the same positions. In the
  // Del row the Backspace comes on position 1 and changes neither text. Esc leaves both as they
  // were.
  const Case cases[] = {
      {"AB  ", "ab  ", "c\r", "ABC ", "abc "},
      {"AB  ", "ab  ", Ext(kHome) + Ext(kIns) + "x\r", "XAB ", "xab "},
      {"ABCD", "abcd", Ext(kHome) + Ext(kDel) + "\b\r", "BCD ", "bcd "},
      {"ABCD", "abCd", "\b\b\r", "AD  ", "ad  "},
      {"ABCD", "abcd", Ext(kHome) + Ext(kRight) + Ext(kCtrlEnd) + "q\r", "AQ  ", "aq  "},
      {"AB", "ab", "zz\x1b", "AB", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::string text = c.shown, typed = c.typedBefore;
    GotoWindowXY(kFieldColumn, kFieldRow);
    PushKeys(c.keys);
    EditField(text, typed, kUpperCase);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(typed, c.typed);
  }
}

TEST_F(FieldEditorTest, FieldIsDrawnInFrameColourAndEscLeavesTheEditOnScreen) {
  Edit("abc  ", std::string("x") + Ext(kIns) + "\x1b");
  // Six cells are read for a field of five, so the blank after it is checked too. The 'x' is still
  // on the screen although Esc drops it from the caller's text.
  EXPECT_EQ(RowText(kFieldRow, kFieldColumn, kFieldColumn + 5), "abcx  ");
  EXPECT_EQ(AttrAt(kFieldColumn, kFieldRow), 0x70);
  EXPECT_EQ(AttrAt(kFieldColumn + 4, kFieldRow), 0x70);
  // The first cell past the field keeps attribute 7: the field's colour stops at its own width.
  EXPECT_EQ(AttrAt(kFieldColumn + 5, kFieldRow), 7);
  // Insert mode shows the large cursor; on return the cursor is normal, on the field's start.
  EXPECT_EQ(KeyWaits()[2].column, kFieldColumn + 4);
  EXPECT_EQ(Screen().CursorShape, 1);
  EXPECT_EQ(Screen().WindowX, kFieldColumn);
  EXPECT_EQ(Screen().WindowY, kFieldRow);
}

TEST_F(FieldEditorTest, EmptyTextReturnsAtOnceAndNoHookEndsAsEsc) {
  PushKeys("x");
  std::string empty;
  EditField(empty, kFreeText);
  // The key pushed above is still waiting, so the call returned without reading it.
  EXPECT_EQ(PendingTestKeys(), 1u);
  Keys().KeyReadHook = nullptr;
  // A value other than Esc, so that the Esc found below can come from this edit only.
  Keys().LastKey = 'a';
  EXPECT_EQ(Edit("abc", ""), "abc");
  EXPECT_EQ(Keys().LastKey, kKeyEsc);
}

class EnterIntegerTest : public FieldEditorTest {};

TEST_F(EnterIntegerTest, StoresTheLow16BitsOfTheNumberTyped) {
  struct Case {
    std::string keys;
    int16_t result;
  };
  // The number wraps at 65536: 40000 - 65536 = -25536. For 1234567 the low 16 bits are 54919, and
  // 54919 - 65536 = -10617. Typing a digit first replaces the old value, while Backspace first
  // keeps it: "1990" becomes "199", and 5 makes it 1995.
  const Case cases[] = {
      {"1989\r", 1989},       {"40000\r", -25536},
      {"12345678\r", -10617},  // only the first 7 characters count: 1234567
      {"\r", 1990},            // nothing typed: the value stays
      {"7\x1b", 1990},         // Esc: the value stays
      {"\b5\r", 1995},         // Backspace starts from the value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    StartInputLibraryForTest(printDirectory_);
    // Set anew for each case, so a value that must stay is seen as 1990 and not as the result of
    // the case before.
    int16_t value = 1990;
    PushKeys(c.keys);
    EnterInteger(value, " ", "Enter Fiscal Year: ");
    EXPECT_EQ(value, c.result);
  }
}

TEST_F(EnterIntegerTest, PromptsJustAfterLine2AndClearsTheMessageArea) {
  // A window other than the start-up one is made current, so the last check can tell that the
  // prompt went back to it.
  PushWindow(kWorkWindow);
  int16_t value = 1989;
  PushKeys("\r");
  EnterInteger(value, "", MessageArea().NormalEsc + "Enter Fiscal Year: ");
  ASSERT_EQ(KeyWaits().size(), 1u);
  // Read from the screen kept at the key wait, because the message area is blank again once the
  // call returns.
  EXPECT_EQ(RowAt(KeyWaits()[0], 25, 1, 26), "Enter Fiscal Year:  1989  ");
  EXPECT_EQ(KeyWaits()[0].column, 24);  // the field's last cell
  EXPECT_EQ(RowText(24), std::string(80, ' '));
  EXPECT_EQ(RowText(25), std::string(80, ' '));
  EXPECT_EQ(Screen().CurrentWindow, kWorkWindow);
}

}  // namespace
}  // namespace tb
