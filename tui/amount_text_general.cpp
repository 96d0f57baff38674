#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "tui/amount_text.h"

namespace tb {
namespace {

constexpr std::string_view kOverflow = "Overflow";

__extension__ typedef unsigned __int128 Wide;

// The decimal digits of `n`, written just before `end`; returns the first.
char* DigitsBefore(char* end, Wide n) {
  if (n <= UINT64_MAX) {  // the common case, without 128-bit divisions
    auto narrow = static_cast<uint64_t>(n);
    do {
      *--end = static_cast<char>('0' + narrow % 10);
      narrow /= 10;
    } while (narrow != 0);
    return end;
  }
  do {
    *--end = static_cast<char>('0' + static_cast<int>(n % 10));
    n /= 10;
  } while (n != 0);
  return end;
}

// round(|value| * 10^decimals), halves away from zero, computed exactly; nothing when |value|
// has more whole digits than any field can hold.
std::optional<Wide> ScaledMagnitude(const Real6& value, int decimals) {
  const double magnitude = std::fabs(value.ToDouble());
  if (magnitude >= 1e15) return std::nullopt;
  if (magnitude == 0) return Wide{0};
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);  // magnitude = fraction * 2^exponent
  // Every Real6 has 40 significant bits, so this is exact.
  const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 40));
  Wide scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const int shift = exponent - 40;
  if (shift >= 0) return (Wide{mantissa} << shift) * scale;  // below 2^50 * 10^14
  const Wide numerator = Wide{mantissa} * scale;             // below 2^87
  const int right = -shift;
  if (right > 100) return Wide{0};
  return (numerator + (Wide{1} << (right - 1))) >> right;
}

// The value in fixed-point decimal, right-aligned in the `width` characters at `out`; false when
// it is longer.
bool FixedPoint(char* out, const Real6& value, int width, int decimals) {
  const std::optional<Wide> scaled = ScaledMagnitude(value, decimals);
  if (!scaled) return false;
  char buffer[48];  // 10^29 at most: 15 whole digits and 14 decimals
  char* const end = buffer + sizeof buffer;
  char* first = DigitsBefore(end, *scaled);
  while (end - first < decimals + 1) *--first = '0';
  const int digits = static_cast<int>(end - first);
  const bool negative = value.IsNegative() && *scaled != 0;
  const int length = (negative ? 1 : 0) + digits + (decimals > 0 ? 1 : 0);
  if (length > width) return false;
  char* at = std::fill_n(out, width - length, ' ');
  if (negative) *at++ = '-';
  at = std::copy(first, end - decimals, at);
  if (decimals > 0) {
    *at++ = '.';
    std::copy(end - decimals, end, at);
  }
  return true;
}

size_t OverflowIn(char* out, int width) {
  const size_t shown = std::min<size_t>(kOverflow.size(), static_cast<size_t>(width));
  std::fill(std::copy_n(kOverflow.begin(), shown, out), out + width, ' ');
  return static_cast<size_t>(width);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Puts separators into the right-aligned fixed-point text of `width` characters at `s`, in place;
// false when the number then has no room. Positions run from 1 at the left, as p and q of the walk
// below.
bool Grouped(char* s, int width, int decimals, char separator) {
  char r[kMaxAmountText];
  std::fill_n(r, width, ' ');
  auto S = [&](int q) { return s[q - 1]; };
  // The point and the decimals, or with no decimals the last digit, keep their places.
  for (int i = width - decimals; i <= width; ++i) r[i - 1] = S(i);
  int p = width - decimals - 1;
  int q = p;
  while (p >= 1) {
    for (int k = 0; k < 3 && p >= 1; ++k) r[--p] = S(q--);
    if (p > 1 && IsDigit(S(q))) r[--p] = separator;
  }
  for (int i = 1; i <= q; ++i) {
    if (IsDigit(S(i)) || S(i) == '-') return false;
  }
  std::copy_n(r, width, s);
  return true;
}

}  // namespace

size_t GeneralAmountTo(char* text, const Real6& value, bool group, int width, int decimals,
                       AmountSymbols symbols) {
  if (!FixedPoint(text, value, width, decimals)) return OverflowIn(text, width);
  if (decimals > 0 && symbols.DecimalPoint != '.')
    std::replace(text, text + width, '.', symbols.DecimalPoint);
  if (group && !Grouped(text, width, decimals, symbols.ThousandsSeparator)) {
    return OverflowIn(text, width);
  }
  return static_cast<size_t>(width);
}

}  // namespace tb
