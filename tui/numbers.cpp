#include "tui/numbers.h"

#include <cmath>
#include <optional>

namespace tb {
namespace {

constexpr int kMaxWidth = 15;
constexpr std::string_view kOverflow = "Overflow";

__extension__ typedef unsigned __int128 Wide;

std::string Digits(Wide n) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
    n /= 10;
  } while (n != 0);
  return digits;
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

// The value in fixed-point decimal, right-aligned in `width`; nothing when it is longer.
std::optional<std::string> FixedPoint(const Real6& value, int width, int decimals) {
  const std::optional<Wide> scaled = ScaledMagnitude(value, decimals);
  if (!scaled) return std::nullopt;
  std::string digits = Digits(*scaled);
  if (digits.size() < static_cast<size_t>(decimals) + 1) {
    digits.insert(0, decimals + 1 - digits.size(), '0');
  }
  std::string text = value.IsNegative() && *scaled != 0 ? "-" : "";
  text += digits.substr(0, digits.size() - decimals);
  if (decimals > 0) text += "." + digits.substr(digits.size() - decimals);
  if (text.size() > static_cast<size_t>(width)) return std::nullopt;
  return std::string(width - text.size(), ' ') + text;
}

std::string OverflowIn(int width) {
  std::string text(kOverflow.substr(0, width));
  text.resize(width, ' ');
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Puts separators into the right-aligned fixed-point text `s`; nothing when the number then has
// no room. Positions run from 1 at the left, as p and q of the walk below.
std::optional<std::string> Grouped(const std::string& s, int decimals, char separator) {
  const int width = static_cast<int>(s.size());
  std::string r(width, ' ');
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
    if (IsDigit(S(i)) || S(i) == '-') return std::nullopt;
  }
  return r;
}

}  // namespace

std::string FormatInt(int16_t value, char fill, int width) {
  if (width < 1 || width > kMaxWidth) width = kMaxWidth;
  const std::string number = std::to_string(value);
  if (fill == 0) return number;
  if (number.size() > static_cast<size_t>(width)) return std::string(width, '*');
  return std::string(width - number.size(), fill) + number;
}

std::string FormatAmount(const Real6& value, bool group, int width, int decimals,
                         AmountSymbols symbols) {
  if (width < 1 || width > kMaxWidth || decimals < 0 || decimals >= width) {
    return std::string(kOverflow);
  }
  std::optional<std::string> s = FixedPoint(value, width, decimals);
  if (!s) return OverflowIn(width);
  if (decimals > 0 && symbols.DecimalPoint != '.') {
    for (char& c : *s) {
      if (c == '.') c = symbols.DecimalPoint;
    }
  }
  if (!group) return *s;
  const std::optional<std::string> r = Grouped(*s, decimals, symbols.ThousandsSeparator);
  return r ? *r : OverflowIn(width);
}

std::string StripBlanks(std::string_view text) {
  std::string stripped;
  for (char c : text) {
    if (c != ' ') stripped += c;
  }
  return stripped;
}

}  // namespace tb
