// The digits of 0 to 99 as two characters ("00" to "99"), for writing numbers two digits at a
// time: one division by 100 in place of two by 10.
#pragma once

#include <array>
#include <cstdint>

namespace tb {

inline constexpr std::array<std::array<char, 2>, 100> kDigitPairs = [] {
  std::array<std::array<char, 2>, 100> pairs{};
  for (int n = 0; n < 100; ++n) {
    pairs[n] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  }
  return pairs;
}();

// The two digits of `n` (below 100) stored before `at`; returns the new start.
inline char* PutDigitPairBefore(char* at, uint32_t n) {
  at -= 2;
  at[0] = kDigitPairs[n][0];
  at[1] = kDigitPairs[n][1];
  return at;
}

}  // namespace tb
