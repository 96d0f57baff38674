// Carrying a counted string from one layout to another, and bringing one read from a file
// within its capacity.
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

// A length byte above the capacity, as damaged files hold it, becomes the capacity; the
// characters stay as they are.
template <int N>
void ClampLength(CountedString<N>& text) {
  text.length = static_cast<uint8_t>(text.Length());
}

}  // namespace tb
