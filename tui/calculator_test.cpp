/*
 * Drives the calculator with scripted keys and checks what the screen held at the recorded key
 * waits, along with the registers, tones and printed bytes. Run() pushes the keys and a closing
 * Esc, lets Calculator() finish, then reads the tape from the last wait. The table tests restart
 * the input library for each case, while other tests rely on state kept between two runs. The
 * later tests cover the layout, restoring the screen, and tape printing with its failures.
 */
#include "tui/calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_backend.h"
#include "tui/input_test_support.h"
#include "tui/screen_text.h"

namespace tb {
namespace {

// The calculator's window at the start-up corner (25, 8): inside columns 25 to 42, rows 8 to 22.
constexpr int kTapeColumn = 26;
// The bottom row is the entry line, so the newest tape line stands one row above it.
constexpr int kBottomRow = 22;

class CalculatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartInputLibraryForTest(printDirectory_);
    SetUIColours(0x03, 0x0C, 0x04, 0x8F, 0x02, 0x05, 0x70, 0x74, false);
    // The title that the opening test later looks for on the status row.
    MessageArea().ScreenTitles[kCalculatorScreen] = "  CALCULATOR   ";
  }

  // Runs the calculator on `keys` (Esc closes it at the end) and returns the tape as it stood at
  // the last key wait, oldest line first.
  std::vector<std::string> Run(const std::string& keys) {
    PushKeys(keys + "\x1b");
    Calculator();
    std::vector<std::string> tape;
    // The window is already hidden when Calculator() returns, so the tape must come from the
    // screen recorded at the wait.
    const KeyWait& last = KeyWaits().back();
    // Reads upward from the newest line and stops at the first blank row; inserting at the front
    // puts the oldest line first. Of the 15 rows one is the entry line, so at most 14 tape lines
    // can be seen.
    for (int row = kBottomRow - 1; row >= 8; --row) {
      const std::string line = RowAt(last, row, kTapeColumn, kTapeColumn + 15);
      if (line == std::string(16, ' ')) break;
      tape.insert(tape.begin(), line);
    }
    return tape;
  }

  TempDir printDirectory_;
};

using Tape = std::vector<std::string>;

// Right-aligns the amount in 13 columns, as the tape does. The amount must not exceed 13
// characters, or the unsigned subtraction wraps and the string cannot be built.
std::string Line(const char* amount, const std::string& label) {
  return std::string(13 - std::string(amount).size(), ' ') + amount + " " + label;
}

Real6 Amount(double value) { return Real6::FromDouble(value); }

TEST_F(CalculatorTest, OperationsWriteTheirTape) {
  struct Case {
    std::string keys;
    Tape tape;
    double value;
  };
  // The first operand carries the label of the operator typed after it, so a division shows "/" on
  // the dividend and "÷" on the divisor. In a chain the subtotal is written again as the next left
  // operand, as 5.00 is in 2+3+4=.
  const Case cases[] = {
      {"5+3=", {Line("5.00", "+ "), Line("3.00", "+ "), Line("8.00", "= ")}, 8},
      {"10-4=", {Line("10.00", "- "), Line("4.00", "- "), Line("6.00", "= ")}, 6},
      {"6*7\r", {Line("6.00", "* "), Line("7.00", "* "), Line("42.00", "= ")}, 42},
      {"1/4=", {Line("1.00", "/ "), Line("4.00", Cp437("÷ ")), Line("0.25", "= ")}, 0.25},
      {"2+3+4=",
       {Line("2.00", "+ "), Line("3.00", "+ "), Line("5.00", "+ "), Line("4.00", "+ "),
        Line("9.00", "= ")},
       9},
      // Enter with nothing pending becomes the pending character, shown on the next line.
      {"5\r3+", {Line("5.00", "\r ")}, 3},
      {"1234567.89+1=",
       {Line("1,234,567.89", "+ "), Line("1.00", "+ "), Line("1,234,568.89", "= ")},
       1234568.89},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // SetUp runs once for the whole test, so each case starts the library afresh to begin with an
    // empty tape.
    StartInputLibraryForTest(printDirectory_);
    EXPECT_EQ(Run(c.keys), c.tape);
    EXPECT_EQ(CalcValue(), Amount(c.value));
    EXPECT_TRUE(RecordedTones().empty());
  }
}

TEST_F(CalculatorTest, DivisionByZeroKeepsTheDivisorAndSounds) {
  // The divisor has no line of its own. It replaces the value, and "=" then writes that zero as
  // the result.
  EXPECT_EQ(Run("8/0="), (Tape{Line("8.00", "/ "), Line("0.00", "= ")}));
  EXPECT_TRUE(CalcValue().IsZero());
  ASSERT_EQ(RecordedTones().size(), 1u);
  EXPECT_EQ(RecordedTones()[0].frequencyHz, 500u);
  EXPECT_EQ(RecordedTones()[0].durationMs, 150u);
}

TEST_F(CalculatorTest, CommandsActOnTheCurrentValue) {
  struct Case {
    std::string keys;
    Tape tape;
    double value;
    std::vector<uint32_t> tones;
  };
  // Enter with nothing pending writes no line, so "4\rI" shows only the inverse. The lower-case g
  // works because commands are taken from KeyUpper. For 200*P the tape holds the percentage
  // 200.00, while the value becomes 400.
  const Case cases[] = {
      {"4\rI", {Line("0.25", "In")}, 0.25, {}},
      {"I", {}, 0, {500}},
      {"2.5\rg", {Line("-2.50", Cp437("± "))}, -2.5, {}},
      {"7.75\rGT", {Line("-7.75", Cp437("± ")), Line("-7.00", "Tr")}, -7, {}},
      {"7.75\rF", {Line("0.75", "Fr")}, 0.75, {}},
      {"5+3=W",
       {Line("5.00", "+ "), Line("3.00", "+ "), Line("8.00", "= "), Line("0.00", "Sw")},
       0,
       {}},
      {"200*P", {Line("200.00", "% ")}, 400, {}},
      {"5+C", {Line("0.00", "Cl")}, 0, {}},
      {"9\r7C", {Line("0.00", "Cl")}, 0, {}},  // the 7 typed before C is dropped
      {"9\rS4", {Line("9.00", "S4")}, 9, {}},
      {"9\rS0", {Line("9.00", "S0")}, 9, {}},
      {"9\rR0", {Line("9.00", "R0")}, 9, {}},
      {"9\rRx", {}, 9, {}},  // no digit: nothing recalled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    StartInputLibraryForTest(printDirectory_);
    EXPECT_EQ(Run(c.keys), c.tape);
    EXPECT_EQ(CalcValue(), Amount(c.value));
    EXPECT_EQ(ToneFrequencies(), c.tones);
  }
}

TEST_F(CalculatorTest, RegistersAndTheTapeStayBetweenUses) {
  Run("12.5\rS7");
  EXPECT_EQ(CalculatorUnit().CalcRegisters[7], Amount(12.5));
  // The S7 line is still there because closing swaps the window's cells, tape included, back into
  // the image, and the next opening shows them again. C clears the value but leaves register 7
  // alone, so R7 brings 12.5 back.
  EXPECT_EQ(Run("C R7"), (Tape{Line("12.50", "S7"), Line("0.00", "Cl"), Line("12.50", "R7")}));
  EXPECT_EQ(CalcValue(), Amount(12.5));
}

TEST_F(CalculatorTest, EscAtStoreRegisterClosesTheCalculator) {
  // The literal is split because 5 is a hexadecimal digit and would be read as part of the \x1b
  // escape. The 5 comes after the Esc, so finding it still unread shows that this Esc closed the
  // calculator.
  PushKeys(
      "9\rS\x1b"
      "5");
  Calculator();
  EXPECT_EQ(PendingTestKeys(), 1u);
  EXPECT_EQ(RowAt(KeyWaits().back(), kBottomRow, kTapeColumn, kTapeColumn + 12), "    Store Reg");
}

TEST_F(CalculatorTest, OpensOverTheScreenAndPutsEverythingBack) {
  PushWindow(kWorkWindow);
  for (int row = 1; row <= 25; ++row) {
    GotoWindowXY(1, row);
    // Each of the 25 rows gets a different letter, from b in row 1 to z in row 25, so a row put
    // back in the wrong place would show.
    WriteText(std::string(80, static_cast<char>('a' + row % 26)));
  }
  GotoWindowXY(7, 3);
  SetCursorShape(2);
  const std::string before = ScreenText();

  Run("");
  EXPECT_EQ(RowAt(KeyWaits().back(), kStatusRow, 2, 16), "  CALCULATOR   ");
  const KeyWait& open = KeyWaits().back();
  // The frame lies one cell outside the window: inside columns 25 to 42 and rows 8 to 22 it takes
  // columns 24 to 43 and rows 7 to 23.
  EXPECT_EQ(RowAt(open, 7, 24, 43), Cp437("╒══» CALCULATOR «══╕"));
  EXPECT_EQ(RowAt(open, 15, 24, 43), Cp437("│") + std::string(18, ' ') + Cp437("│"));
  EXPECT_EQ(RowAt(open, 23, 24, 43), Cp437("╘═══ ESC to Exit ══╛"));
  EXPECT_EQ(RowAt(open, 22, 26, 40), "         0.00  ");
  // The amount fills 13 columns from 26, so the cursor stands on its last digit in column 38.
  EXPECT_EQ(open.column, 38);
  EXPECT_EQ(open.row, kBottomRow);

  // All but the status line, which the screen title and the key waits redraw.
  for (int row = 1; row <= 25; ++row) {
    if (row != kStatusRow) {
      // ScreenText() takes 81 characters a row, 80 cells and a separator, so row 3 begins at
      // offset 162.
      EXPECT_EQ(RowText(row), before.substr((row - 1) * 81, 80)) << row;
    }
  }
  EXPECT_EQ(Screen().CurrentWindow, kWorkWindow);
  EXPECT_EQ(Screen().WindowX, 7);
  EXPECT_EQ(Screen().WindowY, 3);
  EXPECT_EQ(Screen().CursorShape, 2);
  EXPECT_EQ(MessageArea().ScreenNo, 0);
  EXPECT_FALSE(CalculatorUnit().CalcActive);
  EXPECT_EQ(Keys().LastKey, ' ');
}

TEST_F(CalculatorTest, ImagesTakeTheFrameAndBodyAttributes) {
  BuildCalculatorLayout(0x20, 0x07, 2, 2);
  const WindowRec calculator = Screen().WindowTable[kCalculatorWindow];
  EXPECT_EQ(calculator.Left, 2);
  // Corners are inclusive, so 18 columns from 2 end at 2 + 17 = 19.
  EXPECT_EQ(calculator.Right, 19);
  EXPECT_EQ(calculator.Bottom, 16);
  const WindowRec registers = Screen().WindowTable[kRegistersWindow];
  EXPECT_EQ(registers.Left, 3);
  EXPECT_EQ(registers.Top, 4);
  EXPECT_EQ(registers.Right, 18);
  EXPECT_EQ(registers.Bottom, 13);
  const std::vector<uint8_t>& image = CalculatorUnit().CalculatorImage;
  ASSERT_EQ(image.size(), 20u * 17 * 2);
  // Each cell is a character byte and then its attribute. Column 19 of row 5 is cell 5 * 20 + 19 =
  // 119, with its attribute at byte 239.
  auto attr = [&](int column, int row) { return image[(row * 20 + column) * 2 + 1]; };
  EXPECT_EQ(attr(0, 0), 0x20);
  EXPECT_EQ(attr(0, 5), 0x20);
  EXPECT_EQ(attr(19, 5), 0x20);
  EXPECT_EQ(attr(5, 16), 0x20);
  EXPECT_EQ(attr(1, 1), 0x07);
  EXPECT_EQ(attr(18, 15), 0x07);
  EXPECT_EQ(CalculatorUnit().RegistersImage.size(), 18u * 12 * 2);
}

TEST_F(CalculatorTest, LayoutOffTheScreenIsSafe) {
  BuildCalculatorLayout(0x70, 0x07, 250, 300);
  // The corners are clamped to 250 and 255, so no tape appears at the usual place. R ends the
  // entry of 3 as a command, which drops it and leaves the 5.
  EXPECT_EQ(Run("5+3R"), Tape{});
  EXPECT_EQ(CalcValue(), Amount(5));
}

TEST_F(CalculatorTest, TapeGoesToThePrinterWhilePrintingIsOn) {
  PrintChannel().PrintPauseEnabled = true;  // no pause: the calculator does not start a job
  // Ctrl+P is character 0x10. It stands in a literal of its own because the 5 after it would
  // otherwise join the escape.
  PushKeys(
      "\x10"
      "5+3=");
  PushKeyPause(1000);  // no key waiting while the lines print
  const Tape tape = Run("");
  EXPECT_EQ(tape, (Tape{Line("5.00", "+ "), Line("3.00", "+ "), Line("8.00", "= ")}));
  // The second wait comes after Ctrl+P has been handled; the mark stands in the two columns right
  // of the amount.
  EXPECT_EQ(RowAt(KeyWaits()[1], kBottomRow, 39, 40), "Pr");
  EXPECT_EQ(ReadFileBytes(printDirectory_.PathOf("LPT1.TXT")),
            tape[0] + "\r\n" + tape[1] + "\r\n" + tape[2] + "\r\n");
  EXPECT_FALSE(CalculatorUnit().CalcTapePrinting);  // switched off on leaving
  EXPECT_FALSE(PrintChannel().PrintOpen);
  EXPECT_TRUE(RecordedTones().empty());
}

TEST_F(CalculatorTest, EscWhilePrintingAbortsAndSwitchesTapePrintingOff) {
  PushKeys(
      "\x10"
      "5+3=\x1b");  // the Esc arrives while the first line prints
  PushKeys("k");    // answers "Printing aborted!"
  Run("");
  // Only the first character of the line, a padding blank before 5.00, had been printed when the
  // Esc stopped it.
  EXPECT_EQ(ReadFileBytes(printDirectory_.PathOf("LPT1.TXT")), " ");
  EXPECT_EQ(ToneFrequencies(), std::vector<uint32_t>{500});
  EXPECT_FALSE(CalculatorUnit().CalcTapePrinting);
  EXPECT_EQ(CalcValue(), Amount(8));  // the calculation itself went on
}

TEST_F(CalculatorTest, FailedOpenSwitchesTapePrintingOffAtTheNextLine) {
  // The directory does not exist, so opening the print file fails, and the "k" below answers the
  // error message.
  PrintChannel().PrintDeviceName.Assign("NODIR/TAPE.PRN");
  PushKeys(
      "\x10"
      "k"
      "5+3=");
  Run("");
  EXPECT_EQ(RowAt(KeyWaits()[1], 24, 1, 15), "Path not found.");
  EXPECT_EQ(RowAt(KeyWaits()[1], 25, 1, 25), "Press Any Key to Continue");
  // The mark shows even though the open failed, because the flag flips either way. The first tape
  // line then finds printing aborted and clears it, as the last wait shows.
  EXPECT_TRUE(RowAt(KeyWaits()[2], kBottomRow, 39, 40) == "Pr");
  EXPECT_FALSE(CalculatorUnit().CalcTapePrinting);
  EXPECT_EQ(RowAt(KeyWaits().back(), kBottomRow, 39, 40), "  ");
}

TEST_F(CalculatorTest, CtrlPAtAnIntegerPromptOpensThePrinter) {
  int16_t value = 1989;
  PushKeys("\x10\r");
  EnterInteger(value, "", "Enter Fiscal Year: ");
  // Ctrl+P also works at a prompt outside the calculator. Calculator() never runs here, so its
  // switching off on leaving does not happen and the printer is still open after Enter.
  EXPECT_TRUE(CalculatorUnit().CalcTapePrinting);
  EXPECT_TRUE(PrintChannel().PrintOpen);
  EXPECT_EQ(RowAt(KeyWaits()[1], 25, 20, 26), " 1989Pr");
  EXPECT_EQ(value, 1989);
}

}  // namespace
}  // namespace tb
