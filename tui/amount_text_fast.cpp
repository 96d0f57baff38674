#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "tui/amount_text.h"
#include "tui/numbers_digit_pairs.h"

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
  int inGroup = 0;
  if (decimals > 0) {
    *--at = symbols.DecimalPoint;
    if (at == out) return false;
    *--at = PopDigit(scaled);  // 0.05, not .05
    inGroup = 1;
  } else {
    *--at = PopDigit(scaled);  // the last digit, outside the groups of three
  }
  const int groupSize = group ? 3 : kMaxAmountText;  // without grouping no group ever fills
  for (; scaled != 0; ++inGroup) {
    if (inGroup == groupSize) {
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

// The last `count` digits of `n`, zeros included, stored before `at`; returns the new start.
char* PutDigitsBefore(char* at, uint64_t n, int count) {
  for (; count >= 2; count -= 2, n /= 100)
    at = PutDigitPairBefore(at, static_cast<uint32_t>(n % 100));
  if (count == 1) *--at = static_cast<char>('0' + n % 10);
  return at;
}

// The numbers 0 to 999 as the four characters stored before a group's end: a group of three
// (zeros kept) in the last three, and in front of it the room for what comes before.
struct GroupTexts {
  std::array<std::array<char, 4>, 1000> padded;   // "?ddd": zeros kept
  std::array<std::array<char, 4>, 1000> leading;  // "   d", "  dd", " ddd": no leading zeros
  std::array<uint8_t, 1000> digits;               // of the leading form
};
constexpr GroupTexts kGroupTexts = [] {
  GroupTexts t{};
  for (int n = 0; n < 1000; ++n) {
    const std::array<char, 3> d = {static_cast<char>('0' + n / 100),
                                   static_cast<char>('0' + n / 10 % 10),
                                   static_cast<char>('0' + n % 10)};
    const uint8_t count = n >= 100 ? 3 : n >= 10 ? 2 : 1;
    t.padded[n] = {' ', d[0], d[1], d[2]};
    t.leading[n] = {' ', count >= 3 ? d[0] : ' ', count >= 2 ? d[1] : ' ', d[2]};
    t.digits[n] = count;
  }
  return t;
}();

// `n` below 1000 without leading zeros, at least one digit, stored before `at` (the blanks in
// front of it land on blanks).
char* PutLeadingGroupBefore(char* at, uint32_t n) {
  std::memcpy(at - 4, kGroupTexts.leading[n].data(), 4);
  return at - kGroupTexts.digits[n];
}

// `n` in groups of three with a separator between two groups, at least one digit, stored
// before `at`.
char* PutGroupedBefore(char* at, uint64_t n, char separator) {
  for (; n >= 1000; n /= 1000) {
    at -= 4;
    std::memcpy(at, kGroupTexts.padded[n % 1000].data(), 4);
    at[0] = separator;
  }
  return PutLeadingGroupBefore(at, static_cast<uint32_t>(n));
}

// The whole part as the walk lays it out: grouped, the groups of three count from the units
// digit when there are decimals, else from the digit before it (the units digit stands alone).
char* PutWholeBefore(char* at, uint64_t whole, bool group, bool withDecimals, char separator) {
  if (!group) {
    for (; whole >= 100; whole /= 100) {
      at = PutDigitPairBefore(at, static_cast<uint32_t>(whole % 100));
    }
    return PutLeadingGroupBefore(at, static_cast<uint32_t>(whole));
  }
  if (withDecimals) return PutGroupedBefore(at, whole, separator);
  *--at = static_cast<char>('0' + whole % 10);
  return whole < 10 ? at : PutGroupedBefore(at, whole / 10, separator);
}

// The text of scaled / 10^decimals when it fits its field whole: every separator in, so no
// choice about leaving one out. Written from the right into blanks with room for any scaled
// value (below 2^62: 19 digits with their separators, point and sign), then copied to the field
// right-aligned; the 15
// characters copied reach past the text's end only into blanks. False when it does not fit.
bool WriteWhenItFits(std::span<char, kMaxAmountText> field, uint64_t scaled, bool negative,
                     bool group, int width, int decimals, AmountSymbols symbols) {
  constexpr size_t kRoom = 32;
  std::array<char, kRoom + kMaxAmountText> text;
  std::fill_n(text.data(), text.size(), ' ');  // a fixed count: stores, not a call
  char* const end = text.data() + kRoom;
  char* at = end;
  const uint64_t unit = kPowersOfTen[decimals];
  const uint64_t whole = scaled / unit;
  if (decimals == 2) {  // the common case, one pair
    at = PutDigitPairBefore(at, static_cast<uint32_t>(scaled - whole * unit));
    *--at = symbols.DecimalPoint;
  } else if (decimals > 0) {
    at = PutDigitsBefore(at, scaled - whole * unit, decimals);
    *--at = symbols.DecimalPoint;
  }
  at = PutWholeBefore(at, whole, group, decimals > 0, symbols.ThousandsSeparator);
  if (negative) *--at = '-';
  if (end - at > width) return false;
  std::copy_n(end - width, kMaxAmountText, field.data());
  return true;
}

}  // namespace

bool FastAmountTo(std::span<char, kMaxAmountText> out, const Real6& value, bool group, int width,
                  int decimals, AmountSymbols symbols) {
  if (decimals > kFastDecimals) return false;
  uint64_t scaled = 0;
  bool negative = false;
  if (!value.IsZero()) {
    const Real6::Parts parts = value.Unpacked();
    if (parts.exponent >= 0) return false;
    scaled = Scaled(parts, decimals);
    negative = parts.negative && scaled != 0;  // no minus sign in front of 0.00
  }
  // Most amounts fit their field; the walk decides the few that are squeezed or do not fit.
  return WriteWhenItFits(out, scaled, negative, group, width, decimals, symbols) ||
         WriteFromTheRight(out, scaled, negative, group, width, decimals, symbols);
}

}  // namespace tb
