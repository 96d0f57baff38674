// How tbdump writes values: amounts in the package's format (two decimals, groups of three
// digits), dates as day/Mon/yy, counted strings with their length, bytes in hexadecimal, and text
// as UTF-8 (the files hold code page 437; control bytes show as their PC glyphs, never raw).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/bcd10.h"
#include "data/counted_string.h"
#include "data/date_rec.h"
#include "data/real6.h"

namespace tb::dump {

// "1,234.56", "-0.50", "0.00", as the package writes amounts; an amount too wide for the
// package's fields still shows every digit.
std::string Amount(const Real6& value);
std::string Amount(const Bcd10& value);
// "05/Jan/89", as the package writes dates; a month outside 1..12 shows as "***".
std::string ShortDate(const DateRec& date);
// The CP437 bytes as UTF-8.
std::string Display(std::string_view cp437);
// [12]"Grocery Mart": the stored length and the text in quotes (blanks stay visible). A stored
// length above the capacity shows as [40>20] and the text as far as the field holds it.
template <int N>
std::string Counted(const CountedString<N>& s) {
  std::string length = std::to_string(s.length);
  if (s.length > N) length += ">" + std::to_string(N);
  return "[" + length + "]\"" + Display(s.View()) + "\"";
}
// "C5 07 03 03 05".
std::string Hex(const void* bytes, size_t count);
// `text` padded with blanks to `width` display columns, on the right or (alignRight) the left.
std::string Pad(const std::string& text, size_t width, bool alignRight = false);

}  // namespace tb::dump
