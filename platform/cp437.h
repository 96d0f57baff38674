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
// The CP437 byte shown as `codePoint`, or -1 where there is none. Code points 0 to 127 give the
// byte of the same value, so control characters (and the code 0 of a colour switch) pass through.
int CodePointToCp437(char32_t codePoint);
// Turns readable source text (UTF-8, box-drawing characters and the like) into CP437 bytes;
// a code point with no CP437 byte, and each byte of malformed UTF-8, becomes '?'.
std::string Cp437(std::string_view utf8);

}  // namespace tb
