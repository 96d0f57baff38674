/*
 * Converts between UTF-8 bytes and code points one character at a time, keeping no state between
 * calls. The decoder takes the length from the lead byte, gathers six bits from each further byte
 * and checks the range last; the encoder chooses the length from the code point's size.
 */
#include "platform/utf8.h"

#include <cstdint>

namespace tb {
namespace {

bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

Utf8Char DecodeUtf8Char(std::string_view bytes) {
  // Starts as kInvalid with length 0, so every bare return below reports an invalid character.
  Utf8Char result;
  const auto lead = static_cast<uint8_t>(bytes[0]);
  size_t length = 0;
  char32_t codePoint = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    result.status = Utf8Char::Status::kOk;
    result.codePoint = lead;
    result.length = 1;
    return result;
  } else if ((lead & 0xE0) == 0xC0) {
    // smallest is the least value that needs this length: C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    length = 2, codePoint = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07, smallest = 0x10000;
  } else {
    return result;  // a continuation byte or 0xF8..0xFF cannot start a character
  }
  for (size_t i = 1; i < length; ++i) {
    // Bytes are checked in order: E2 82 alone is incomplete, but E2 41 is already invalid.
    if (i >= bytes.size()) {
      result.status = Utf8Char::Status::kIncomplete;
      return result;
    }
    const auto byte = static_cast<uint8_t>(bytes[i]);
    if (!IsContinuation(byte)) return result;
    // E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  if (codePoint < smallest || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return result;
  }
  result.status = Utf8Char::Status::kOk;
  result.codePoint = codePoint;
  result.length = length;
  return result;
}

void AppendUtf8(char32_t codePoint, std::string& out) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    // U+20AC splits into 0x2, 0x02 and 0x2C, giving E2 82 AC.
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

}  // namespace tb
