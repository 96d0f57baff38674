// Text inside the kit is bytes in code page 437, as the data files hold it; it becomes UTF-8 only
// where it meets the terminal or stdout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tb {

// The Unicode code point a CP437 byte shows as on screen (0 shows as a blank; 1..31 and 127 as
// their glyphs of the PC's character set).
char32_t Cp437ToCodePoint(uint8_t byte);
std::string Cp437ToUtf8(std::string_view cp437);
// Turns readable source text (UTF-8, box-drawing characters and the like) into CP437 bytes;
// a code point with no CP437 byte becomes '?'.
std::string Cp437(std::string_view utf8);

}  // namespace tb
