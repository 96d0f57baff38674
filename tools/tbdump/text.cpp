#include "tools/tbdump/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/hex.h"
#include "platform/cp437.h"
#include "tui/dates.h"
#include "tui/numbers.h"

namespace tb::dump {

namespace {

// Display columns of a UTF-8 text: every code point takes one.
size_t Columns(const std::string& text) {
  size_t columns = 0;
  for (unsigned char c : text) columns += (c & 0xC0) != 0x80;
  return columns;
}

std::string Grouped(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", std::fabs(value));
  const std::string plain = buffer;
  const size_t point = plain.find('.');
  std::string out;
  for (size_t i = 0; i < point; ++i) {
    if (i > 0 && (point - i) % 3 == 0) out += ',';
    out += plain[i];
  }
  out += plain.substr(point);
  // A value that rounds to zero shows without a sign.
  return value < 0 && out != "0.00" ? "-" + out : out;
}

}  // namespace

// The package's own format; an amount too wide for its largest field keeps every digit.
std::string Amount(const Real6& value) {
  const std::string text = FormatAmount(value, true, 15, 2);
  if (text.rfind("Overflow", 0) == 0) return Grouped(value.ToDouble());
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::string Amount(const Bcd10& value) { return Amount(BcdToReal(value)); }

std::string ShortDate(const DateRec& date) { return FormatDate(date, 2); }

std::string Display(std::string_view cp437) { return Cp437ToUtf8(cp437); }

std::string Hex(const void* bytes, size_t count) { return HexText(bytes, count, " "); }

std::string Pad(const std::string& text, size_t width, bool alignRight) {
  const size_t columns = Columns(text);
  if (columns >= width) return text;
  const std::string blanks(width - columns, ' ');
  return alignRight ? blanks + text : text + blanks;
}

}  // namespace tb::dump
