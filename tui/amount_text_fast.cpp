#include <algorithm>
#include <cstdint>

#include "tui/amount_text.h"

namespace tb {
namespace {

constexpr uint64_t kPowersOfTen[kFastDecimals + 1] = {1, 10, 100, 1000, 10000, 100000, 1000000};
// A significand is below 2^40, so significand * 10^decimals stays below 2^62: adding half of a
// shift of up to 63 bits cannot overflow, and a shift of 64 bits or more leaves less than a
// quarter, which rounds to 0.
static_assert((kPowersOfTen[kFastDecimals] << 40) <= uint64_t{1} << 62);

// The last digit of `n`, taken off it.
char PopDigit(uint64_t& n) {
  const uint64_t rest = n / 10;
  const auto digit = static_cast<char>('0' + (n - rest * 10));
  n = rest;
  return digit;
}

// round(|value| * 10^decimals), halves away from zero, for a value of exponent below 0 (a
// magnitude below 2^39): exactly what the general routine works out in 128 bits.
uint64_t Scaled(const Real6::Parts& parts, int decimals) {
  const int right = -parts.exponent;
  if (right >= 64) return 0;
  const uint64_t n = parts.significand * kPowersOfTen[decimals];
  return (n + (uint64_t{1} << (right - 1))) >> right;
}

// scaled / 10^decimals right-aligned in `width` characters at `out`, filled from the right as
// the general routine's walk fills its field: the decimals and the point, or with no decimals
// the last digit, then the whole digits in groups of three with a separator between two groups
// that is left out when only the field's first position is left for it; then the minus sign.
// False when a digit or the minus sign has no room.
bool WriteFromTheRight(std::span<char, kMaxAmountText> field, uint64_t scaled, bool negative,
                       bool group, int width, int decimals, AmountSymbols symbols) {
  std::fill_n(field.data(), kMaxAmountText, ' ');  // a fixed count: stores, not a call
  char* const out = field.data();
  char* at = out + width;
  for (int i = 0; i < decimals; ++i) *--at = PopDigit(scaled);
  *--at = decimals > 0 ? symbols.DecimalPoint : PopDigit(scaled);
  bool wholeDigitDue = decimals > 0;  // 0.05, not .05
  for (int inGroup = 0; scaled != 0 || wholeDigitDue; ++inGroup) {
    wholeDigitDue = false;
    if (group && inGroup == 3) {
      if (at - out > 1) *--at = symbols.ThousandsSeparator;
      inGroup = 0;
    }
    if (at == out) return false;
    *--at = PopDigit(scaled);
  }
  if (negative) {
    if (at == out) return false;
    *--at = '-';
  }
  return true;
}

}  // namespace

bool FastAmountTo(std::span<char, kMaxAmountText> out, const Real6& value, bool group, int width,
                  int decimals, AmountSymbols symbols) {
  if (decimals > kFastDecimals) return false;
  if (value.IsZero()) return WriteFromTheRight(out, 0, false, group, width, decimals, symbols);
  const Real6::Parts parts = value.Unpacked();
  if (parts.exponent >= 0) return false;
  const uint64_t scaled = Scaled(parts, decimals);
  return WriteFromTheRight(out, scaled, parts.negative && scaled != 0, group, width, decimals,
                           symbols);
}

}  // namespace tb
