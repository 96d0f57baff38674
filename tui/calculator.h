// The pop-up desk calculator: an adding machine with a paper tape that scrolls up inside its
// window and, with tape printing on (Ctrl+P), also goes to the print channel; ten registers keep
// values between uses, register 0 being the calculator's current value itself.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/real6.h"

namespace tb {

constexpr int16_t kCalculatorWindow = 3;
constexpr int16_t kRegistersWindow = 4;
constexpr int16_t kCalculatorScreen = 2;  // screen number of the title "  CALCULATOR   "

struct CalculatorState {
  std::array<Real6, 10> CalcRegisters{};  // element 0 is CalcValue
  Real6 CalcOperand;                      // left operand of the pending operation
  // " " none, "+", "-", "*", "/"; also "=" or Enter when one of those ended an entry with nothing
  // pending.
  char CalcPending = ' ';
  bool CalcTapePrinting = false;
  bool CalcActive = false;  // open: EnterNumber leaves R to the calculator
  // The two pop-up images, cells of 2 bytes row by row: swapped onto the screen to show them and
  // back to hide them.
  std::vector<uint8_t> CalculatorImage;  // 20 cells x 17 rows
  std::vector<uint8_t> RegistersImage;   // 18 cells x 12 rows
};

CalculatorState& CalculatorUnit();
inline Real6& CalcValue() { return CalculatorUnit().CalcRegisters[0]; }

// Start-up: everything cleared, then the layout at column 25, row 8 in attributes 0x70 and 0x07.
void InitCalculator();
// Places window 3 (18 x 15 inside, its top left corner at `left`, `top`) and window 4 (the
// registers, 16 x 10 inside, two rows below it), and builds both images: frame cells in
// `frameAttr`, the rest in `bodyAttr`.
void BuildCalculatorLayout(uint8_t frameAttr, uint8_t bodyAttr, int left, int top);

// The calculator, until Esc; LastKey is a blank afterwards.
void Calculator();
// Tape printing on (opening the print channel) or off (closing it). It flips even when the open
// fails; the next tape line then finds printing aborted and switches it off again.
void TogglePrintTape();
// Shows the registers; when the key pressed is a digit, `value` becomes that register. The key
// stays in the key state.
void PickRegister(Real6& value);

}  // namespace tb
