/*
 * Turns integers and amounts into fixed-width text. Amounts are written into a caller's buffer by
 * a fast path, with a general routine taking what that declines; the string version wraps this.
 */
#include "tui/numbers.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "tui/amount_text.h"

namespace tb {
namespace {

constexpr int kMaxWidth = static_cast<int>(kMaxAmountText);
constexpr std::string_view kOverflow = "Overflow";

}  // namespace

// The fill goes before the sign: -5 with '0' and width 4 gives "00-5". A fill of 0 returns the
// bare digits, whatever the width.
std::string FormatInt(int16_t value, char fill, int width) {
  if (width < 1 || width > kMaxWidth) width = kMaxWidth;
  const std::string number = std::to_string(value);
  if (fill == 0) return number;
  if (number.size() > static_cast<size_t>(width)) return std::string(width, '*');
  return std::string(width - number.size(), fill) + number;
}

size_t FormatAmountTo(std::span<char, kMaxAmountText> out, const Real6& value, bool group,
                      int width, int decimals, AmountSymbols symbols) {
  // The result can be longer than the width asked for: width 5 with 5 decimals gives the 8
  // characters of "Overflow".
  if (width < 1 || width > kMaxWidth || decimals < 0 || decimals >= width) {
    std::copy(kOverflow.begin(), kOverflow.end(), out.data());
    return kOverflow.size();
  }
  if (FastAmountTo(out, value, group, width, decimals, symbols)) {
    return static_cast<size_t>(width);
  }
  return GeneralAmountTo(out.data(), value, group, width, decimals, symbols);
}

std::string FormatAmount(const Real6& value, bool group, int width, int decimals,
                         AmountSymbols symbols) {
  // Left uninitialised, so only the returned length marks which characters are valid.
  std::array<char, kMaxAmountText> text;
  return std::string(text.data(), FormatAmountTo(text, value, group, width, decimals, symbols));
}

std::string StripBlanks(std::string_view text) {
  std::string stripped;
  for (char c : text) {
    if (c != ' ') stripped += c;
  }
  return stripped;
}

}  // namespace tb
