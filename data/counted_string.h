// CountedString<N>: a counted string field of capacity N (N + 1 bytes: length, then characters).
// Reading clamps a stored length above N to N, so outside data never drives a copy past the field.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tb {

#pragma pack(push, 1)
template <int N>
struct CountedString {
  static_assert(N >= 0 && N <= 255);
  uint8_t length = 0;
  std::array<char, N == 0 ? 1 : N> chars{};

  // The value: the first min(length, N) characters.
  std::string_view View() const {
    return std::string_view(chars.data(), std::min<size_t>(length, N));
  }
  std::string Str() const { return std::string(View()); }
  // Keeps the first N characters of `text`; the tail past the new length is left as it was.
  void Assign(std::string_view text) {
    length = static_cast<uint8_t>(std::min<size_t>(text.size(), N));
    std::copy_n(text.data(), length, chars.data());
  }
  // Clamped length.
  int Length() const { return std::min<int>(length, N); }
};
#pragma pack(pop)
static_assert(sizeof(CountedString<20>) == 21 && offsetof(CountedString<20>, chars) == 1);

}  // namespace tb
