/*
 * Converts between bytes and upper-case hexadecimal text, two digits a byte with the high half
 * first. ReadHexText accepts just what HexText writes without a separator.
 */
#include "data/hex.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace tb {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Lower-case letters also end here, so "0a" is refused.
  return -1;
}

}  // namespace

std::string HexText(const void* bytes, size_t count, std::string_view separator) {
  const auto* b = static_cast<const uint8_t*>(bytes);
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) text += separator;
    text += kHexDigits[b[i] >> 4];
    text += kHexDigits[b[i] & 0x0F];
  }
  return text;
}

bool ReadHexText(std::string_view hex, void* bytes, size_t count) {
  if (hex.size() != 2 * count) return false;
  // Digits are decoded into a buffer of their own, so a bad digit near the end leaves the caller's
  // bytes untouched.
  std::vector<uint8_t> read(count);
  for (size_t i = 0; i < count; ++i) {
    const int high = HexDigitValue(hex[2 * i]);
    const int low = HexDigitValue(hex[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    read[i] = static_cast<uint8_t>(high * 16 + low);
  }
  // With a count of 0 nothing is copied, so `bytes` may then be null.
  if (count > 0) std::memcpy(bytes, read.data(), count);
  return true;
}

}  // namespace tb
