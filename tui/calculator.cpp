/*
 * Runs a pop-up calculator on one shared CalculatorState, in which register 0 is the current
 * value, CalcOperand the left operand and CalcPending the operator still to be done. Calculator()
 * loops over entries: EnterNumber reads a number, an operator, "=" or Enter that ended it goes
 * through ApplyOperation, and the resulting key goes on to ActOnCommand, until Esc comes out.
 * Results reach the window, and the printer when tape printing is on, through WriteTapeLine. The
 * layout must be built before the calculator opens, because its images are swapped with the
 * screen.
 */
#include "tui/calculator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "platform/cp437.h"
#include "tui/keys.h"
#include "tui/message_area.h"
#include "tui/number_entry.h"
#include "tui/numbers.h"
#include "tui/print_channel.h"
#include "tui/screen.h"
#include "tui/screen_areas.h"
#include "tui/screen_text.h"

namespace tb {
namespace {

constexpr uint32_t kRefusedTone = 500;

// A NUL followed by an attribute changes the colour inside text given to WriteText and takes no
// cell itself. The braces build the string from two characters; a literal would end at the NUL.
std::string Switch(uint8_t attribute) { return std::string{'\0', static_cast<char>(attribute)}; }

// A pop-up image: the rows as CP437 cells, the frame (outer rows and columns) in `frameAttr`.
std::vector<uint8_t> BuildImage(const std::vector<std::string>& rows, uint8_t frameAttr,
                                uint8_t bodyAttr) {
  std::vector<uint8_t> image;
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::string& row = rows[r];
    for (size_t col = 0; col < row.size(); ++col) {
      const bool frame = r == 0 || r + 1 == rows.size() || col == 0 || col + 1 == row.size();
      image.push_back(static_cast<uint8_t>(row[col]));
      image.push_back(frame ? frameAttr : bodyAttr);
    }
  }
  return image;
}

// Gives innerRows + 2 rows. The border must be converted first: as UTF-8 one "│" is three bytes
// and BuildImage would make three cells of it. `top` and `bottom` must convert to innerColumns + 2
// characters, since BuildImage takes each row's own length.
std::vector<std::string> FramedRows(std::string_view top, int innerRows, int innerColumns,
                                    std::string_view bottom) {
  std::vector<std::string> rows = {Cp437(top)};
  const std::string side = Cp437("│");
  for (int i = 0; i < innerRows; ++i) rows.push_back(side + std::string(innerColumns, ' ') + side);
  rows.push_back(Cp437(bottom));
  return rows;
}

// A window corner from a configured position, kept within a byte.
uint8_t Corner(int position) { return static_cast<uint8_t>(std::clamp(position, 0, 255)); }

// The image of window n shown, or (the same call again) hidden: swapped with the screen.
void SwapImage(int16_t window, std::vector<uint8_t>& image) {
  // Between the two calls `image` holds the covered screen cells, so rebuilding it while the
  // window is shown would lose them.
  PrepareArea(window, true);
  SwapArea(image);
}

// 13 columns for the amount, a blank and a two-character label make a tape line of 16, which fills
// columns 2 to 17 of the 18 inside the window.
std::string Formatted(const Real6& value) { return FormatAmount(value, true, 13, 2); }

void WriteTapeLine(const Real6& value, std::string_view label) {
  const std::string line = Formatted(value) + " " + std::string(label);
  // The line goes on the bottom row and is then scrolled up, which frees that row for the next
  // entry.
  GotoWindowXY(2, Screen().WindowHeight);
  WriteText(line);
  ScrollWindowUp();
  if (!CalculatorUnit().CalcTapePrinting) return;
  PrintText(line + "\r\n");
  // Printing is on here, so the toggle can only switch it off; later lines then go to the window
  // alone.
  if (PrintChannel().PrintAborted) TogglePrintTape();
}

std::string Label(char first, char second) { return std::string{first, second}; }

// Cuts toward zero: -7.75 becomes -7, so the F command leaves -0.75.
Real6 Truncated(const Real6& value) {
  // Exact for every magnitude: a Real6 with its fraction bits cut is still one.
  return Real6::FromDouble(std::trunc(value.ToDouble()));
}

bool IsOperationKey(uint8_t key) {
  return key == kKeyEnter || key == '*' || key == '+' || key == '-' || key == '/' || key == '=';
}

// An entry ended by Enter, an operator or "=": the pending operation is done on the tape.
// Returns the key as the commands see it (a blank once a result has been written).
uint8_t ApplyOperation(const Real6& entered, uint8_t key) {
  CalculatorState& c = CalculatorUnit();
  Real6& value = c.CalcRegisters[0];
  value = entered;
  // The left operand reaches the tape only when the next entry ends. With "2+3+4=" the second "+"
  // writes 2 and 3, and "=" writes the subtotal 5, then 4, then 9. A pending Enter or "=" also
  // gets its line here, but the switch then leaves the new entry as the value.
  if (c.CalcPending != ' ') WriteTapeLine(c.CalcOperand, Label(c.CalcPending, ' '));
  switch (c.CalcPending) {
    case '+':
      WriteTapeLine(value, "+ ");
      value = c.CalcOperand + value;
      break;
    case '-':
      WriteTapeLine(value, "- ");
      value = c.CalcOperand - value;
      break;
    case '*':
      WriteTapeLine(value, "* ");
      value = c.CalcOperand * value;
      break;
    case '/':
      // A zero divisor gets no tape line and stays as the value, so 8/0= ends with 0.00.
      if (value.IsZero()) {
        Beep(kRefusedTone, 150);
      } else {
        WriteTapeLine(value, Cp437("÷ "));
        value = c.CalcOperand / value;
      }
      break;
    default:
      break;
  }
  c.CalcOperand = value;
  // Clearing the operand and blanking the key leaves nothing pending after a result. With nothing
  // pending beforehand, Enter or "=" itself becomes the pending character.
  if ((key == kKeyEnter || key == '=') && c.CalcPending != ' ') {
    WriteTapeLine(value, "= ");
    c.CalcOperand = Real6{};
    key = ' ';
  }
  c.CalcPending = static_cast<char>(key);
  return key;
}

// The key that was read at the "Store Reg" prompt.
uint8_t StoreRegister() {
  CalculatorState& c = CalculatorUnit();
  GotoWindowXY(2, Screen().WindowHeight);
  WriteText(Switch(MessageArea().FrameAttr) + "    Store Reg");
  ReadKeyInLoop();
  const KeyState& k = Keys();
  if (k.KeyIsDigit) {
    c.CalcRegisters[k.KeyDigit] = c.CalcRegisters[0];
    WriteTapeLine(c.CalcRegisters[0], Label('S', static_cast<char>(k.LastKey)));
  }
  // The key goes back unchanged, so Esc at this prompt closes the calculator. Other letters
  // pressed here are not run as commands.
  return k.KeyUpper;
}

// The one-letter commands, acting on the current value. Returns the key that decides whether the
// calculator closes.
uint8_t ActOnCommand(uint8_t key) {
  CalculatorState& c = CalculatorUnit();
  Real6& value = c.CalcRegisters[0];
  switch (key) {
    case 'C':
      value = Real6{};
      c.CalcOperand = Real6{};
      WriteTapeLine(value, "Cl");
      c.CalcPending = ' ';
      break;
    case 'G':
      value = -value;
      WriteTapeLine(value, Cp437("± "));
      break;
    case 'I':
      if (value.IsZero()) {
        Beep(kRefusedTone, 150);
      } else {
        value = Real6::FromInt(1) / value;
        WriteTapeLine(value, "In");
      }
      break;
    case 'T':
      value = Truncated(value);
      WriteTapeLine(value, "Tr");
      break;
    case 'W':
      // After "=" the operand is zero, so a swap then brings 0 into the value.
      std::swap(value, c.CalcOperand);
      WriteTapeLine(value, "Sw");
      break;
    case 'F':
      value = value - Truncated(value);
      WriteTapeLine(value, "Fr");
      break;
    case 'R': {
      Real6 recalled = value;
      PickRegister(recalled);
      if (Keys().KeyIsDigit) {
        value = recalled;
        WriteTapeLine(value, Label('R', static_cast<char>(Keys().LastKey)));
      }
      // A blank hides the key pressed at the register list, so Esc there does not close the
      // calculator, unlike at the store prompt.
      return ' ';
    }
    case 'S':
      return StoreRegister();
    case 'P':
      // The tape shows the percentage, not the result: 200*P writes 200.00 and leaves 200 * 200 /
      // 100 = 400.
      WriteTapeLine(value, "% ");
      value = c.CalcOperand * value / Real6::FromInt(100);
      break;
    default:
      break;
  }
  return key;
}

// Keeps the Esc that closed the calculator from acting on whatever reads the key state next.
void TakeKeyAsBlank() {
  KeyState& k = Keys();
  k.LastKey = ' ';
  k.KeyUpper = ' ';
  k.ExtendedKey = false;
  k.KeyIsDigit = false;
  k.KeyDigit = ' ' - '0';
}

}  // namespace

CalculatorState& CalculatorUnit() {
  static CalculatorState state;
  return state;
}

void InitCalculator() {
  // The reset must come first, since it also empties both images.
  CalculatorUnit() = CalculatorState{};
  BuildCalculatorLayout(0x70, 0x07, 25, 8);
}

void BuildCalculatorLayout(uint8_t frameAttr, uint8_t bodyAttr, int left, int top) {
  auto& windows = Screen().WindowTable;
  // Corners are inclusive. They are clamped because left 250 would otherwise give 267 on the
  // right, which wraps to 11 in a byte.
  windows[kCalculatorWindow] = {Corner(left), Corner(top), Corner(left + 17), Corner(top + 14)};
  windows[kRegistersWindow] = {Corner(left + 1), Corner(top + 2), Corner(left + 16),
                               Corner(top + 11)};
  CalculatorState& c = CalculatorUnit();
  c.CalculatorImage = BuildImage(FramedRows("╒══» CALCULATOR «══╕", 15, 18, "╘═══ ESC to Exit ══╛"),
                                 frameAttr, bodyAttr);
  c.RegistersImage = BuildImage(FramedRows("╒══» registers «═╕", 10, 16, "╘ Press Reg Numb ╛"),
                                frameAttr, bodyAttr);
}

void Calculator() {
  CalculatorState& c = CalculatorUnit();
  c.CalcActive = true;
  PushScreen(kCalculatorScreen);
  const int shape = Screen().CursorShape;
  SetCursorShape(1);
  ReadCursor();
  // Taken before PushWindow, because the position is relative to the caller's window; it is
  // restored only after PopWindow.
  const int x = Screen().WindowX;
  const int y = Screen().WindowY;
  SwapImage(kCalculatorWindow, c.CalculatorImage);
  PushWindow(kCalculatorWindow);
  uint8_t key = 0;
  do {
    GotoWindowXY(2, Screen().WindowHeight);
    // Works on a copy, so a number ended by a command letter is dropped and the command acts on
    // the old value.
    Real6 entered = c.CalcRegisters[0];
    EnterNumber(entered, true);
    key = Keys().KeyUpper;
    if (IsOperationKey(key)) key = ApplyOperation(entered, key);
    key = ActOnCommand(key);
  } while (key != kKeyEsc);
  TakeKeyAsBlank();
  if (c.CalcTapePrinting) TogglePrintTape();
  SwapImage(kCalculatorWindow, c.CalculatorImage);
  PopScreen();
  PopWindow();
  GotoWindowXY(x, y);
  SetCursorShape(shape);
  c.CalcActive = false;
}

void TogglePrintTape() {
  CalculatorState& c = CalculatorUnit();
  if (c.CalcTapePrinting) {
    ClosePrinter();
  } else {
    OpenPrinter();
  }
  c.CalcTapePrinting = !c.CalcTapePrinting;
}

void PickRegister(Real6& value) {
  CalculatorState& c = CalculatorUnit();
  SwapImage(kRegistersWindow, c.RegistersImage);
  PushWindow(kRegistersWindow);
  SetCursorShape(0);
  for (int k = 0; k < 10; ++k) {
    GotoWindowXY(1, k + 1);
    WriteText(" " + Switch(0x0F) + static_cast<char>('0' + k) + Switch(0x07) + " " +
              Formatted(c.CalcRegisters[k]));
  }
  // The calculator's window becomes current again while the register list stays visible until the
  // key has been read.
  PopWindow();
  ReadKeyInLoop();
  if (Keys().KeyIsDigit) value = c.CalcRegisters[Keys().KeyDigit];
  SwapImage(kRegistersWindow, c.RegistersImage);
  SetCursorShape(1);
}

}  // namespace tb
