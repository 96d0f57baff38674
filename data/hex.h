// Bytes written as hexadecimal text, two upper-case digits a byte, and read back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tb {

// The `count` bytes at `bytes` in hexadecimal, first byte first, `separator` between two bytes:
// {0x84, 0x0A} gives "840A", or "84 0A" with the separator " ".
std::string HexText(const void* bytes, size_t count, std::string_view separator = "");
// Reads `hex`, exactly 2 * `count` upper-case hexadecimal digits without separators, into the
// `count` bytes at `bytes`. False, with `bytes` unchanged, for any other text.
bool ReadHexText(std::string_view hex, void* bytes, size_t count);

}  // namespace tb
