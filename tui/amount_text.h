// The two ways FormatAmountTo (numbers.h) writes an amount. Both take a width of 1 to 15 and
// decimals of 0 to width - 1, already checked, and write to `out` what FormatAmount gives.
#pragma once

#include <cstddef>
#include <span>

#include "data/real6.h"
#include "tui/numbers.h"

namespace tb {

// Any value: its exact decimal expansion, then the walk that puts the separators in.
size_t GeneralAmountTo(char* out, const Real6& value, bool group, int width, int decimals,
                       AmountSymbols symbols);

// The common case in 64-bit integers: a magnitude below 2^39 with at most kFastDecimals
// decimals that fits its field. False, with nothing of use in `out`, for anything else; the caller
// then takes the general routine. It may write blanks beyond the width, up to 15 characters. Where
// it returns true its text is the general routine's.
constexpr int kFastDecimals = 6;
bool FastAmountTo(std::span<char, kMaxAmountText> out, const Real6& value, bool group, int width,
                  int decimals, AmountSymbols symbols);

}  // namespace tb
