// Whole numbers and amounts as text for the screen and the log.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/real6.h"

namespace tb {

// `value` in decimal (a minus sign for a negative value). With `fill` 0 the bare number; otherwise
// exactly `width` characters, the number right-aligned after fill characters, or `width`
// asterisks when it is longer. A width outside 1 to 15 counts as 15.
std::string FormatInt(int16_t value, char fill, int width);

// The characters an amount is written with. upgrade34 takes them from its configuration; the
// defaults are those of upgrade23, which has no such setting.
struct AmountSymbols {
  char DecimalPoint = '.';
  char ThousandsSeparator = ',';
};

// `value` rounded to `decimals` places (halves away from zero), right-aligned in `width`
// characters, with thousands separators when `group` is set. Separators never take the field's
// first position, and with no decimals the last four digits stay together (1989 reads 1989).
// A width outside 1 to 15 or decimals outside 0 to width - 1 give "Overflow"; a number that does
// not fit gives "Overflow" padded with blanks to the width, or cut to the width below 8.
std::string FormatAmount(const Real6& value, bool group, int width, int decimals,
                         AmountSymbols symbols = {});
// The widest text FormatAmount gives.
constexpr size_t kMaxAmountText = 15;
// FormatAmount's text written to `out`, for a line put together in place; returns its length.
size_t FormatAmountTo(std::span<char, kMaxAmountText> out, const Real6& value, bool group,
                      int width, int decimals, AmountSymbols symbols = {});

// `text` without any blank.
std::string StripBlanks(std::string_view text);

}  // namespace tb
