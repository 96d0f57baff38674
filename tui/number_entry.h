// Typing a number: the entry routine of the calculator (amount mode: 13 cells, 2 decimals) and
// of the whole-number prompts (5 cells, no decimals).
#pragma once

#include <optional>
#include <string_view>

#include "data/real6.h"

namespace tb {

// Lets the user type a number at the cursor, starting from `value`. The field (in FrameAttr) is
// followed by the tape-printing indicator "Pr". A first key other than a digit, Backspace, Del,
// R or (amounts only) "." returns at once with `value` unchanged; otherwise the keys build an
// entry text of at most 13 characters until a key that is none of those ends it. `value` then
// becomes the number typed (it stays as it was when nothing was typed). LastKey and KeyUpper
// hold the key that ended the entry. Ctrl+P switches tape printing; R (outside the calculator)
// takes a register's value.
void EnterNumber(Real6& value, bool amountMode);

// The number an entry text stands for: an optional "-", digits, an optional "." with digits after
// it, at least one digit in all. The nearest Real6 to the decimal value for texts of up to 13
// characters. Nothing for any other text.
std::optional<Real6> ReadEntryNumber(std::string_view text);

}  // namespace tb
