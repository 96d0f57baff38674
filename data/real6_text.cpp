#include "data/real6_text.h"

#include <cmath>
#include <vector>

#include "data/hex.h"

namespace tb {
namespace {

// Decimal digits, least significant first.
using Digits = std::vector<int>;

void MultiplyBy(Digits& digits, int factor) {
  int carry = 0;
  for (int& d : digits) {
    const int product = d * factor + carry;
    d = product % 10;
    carry = product / 10;
  }
  for (; carry != 0; carry /= 10) digits.push_back(carry % 10);
}

}  // namespace

std::string Real6ExactText(const Real6& value) {
  if (value.IsZero()) return "0";
  // value = significand * 2^exponent with an integer significand of 40 bits.
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value.ToDouble()), &exponent);
  auto significand = static_cast<uint64_t>(std::ldexp(fraction, 40));
  exponent -= 40;

  Digits digits;
  for (; significand != 0; significand /= 10) digits.push_back(static_cast<int>(significand % 10));
  // m * 2^-k = m * 5^k / 10^k: the decimal point goes k digits from the right.
  const int factor = exponent >= 0 ? 2 : 5;
  for (int i = 0; i < std::abs(exponent); ++i) MultiplyBy(digits, factor);
  int decimals = exponent >= 0 ? 0 : -exponent;
  while (digits.size() < static_cast<size_t>(decimals) + 1) digits.push_back(0);

  size_t last = 0;  // the lowest digit to show: trailing zeros of the fraction are dropped
  while (static_cast<int>(last) < decimals && digits[last] == 0) ++last;
  std::string text = value.IsNegative() ? "-" : "";
  for (size_t i = digits.size(); i-- > last;) {
    text += static_cast<char>('0' + digits[i]);
    if (static_cast<int>(i) == decimals && i != last) text += '.';
  }
  return text;
}

std::string Real6Bytes(const Real6& value) {
  return HexText(value.bytes.data(), value.bytes.size(), " ");
}

std::ostream& operator<<(std::ostream& out, const Real6& value) {
  return out << Real6ExactText(value) << " (" << Real6Bytes(value) << ")";
}

}  // namespace tb
