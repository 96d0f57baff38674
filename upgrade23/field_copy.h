// Carrying a counted string from one layout to another.
#pragma once

#include <algorithm>

#include "data/counted_string.h"

namespace tb {

// The characters of `from` as they stand (the bytes past its length included, as far as the
// smaller capacity goes), with its length clamped to both capacities: a length byte above the
// capacity in the old file never reaches the new one.
template <int To, int From>
CountedString<To> CarryCounted(const CountedString<From>& from) {
  CountedString<To> to;
  constexpr int kChars = std::min(To, From);
  std::copy_n(from.chars.data(), kChars, to.chars.data());
  to.length = static_cast<uint8_t>(std::min(from.Length(), To));
  return to;
}

}  // namespace tb
