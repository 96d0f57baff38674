// The one rounding of every Real6 result (real6.h): the operations of real6.cpp use it, and so
// do the encodings of this folder that work out an exact integer ratio themselves and must round
// it the way the Real6 operations do. Inline, as a conversion of every amount of a file calls it.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "data/real6.h"

namespace tb {
namespace real6_detail {

using Wide = unsigned __int128;

constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr int kSignificandBits = kFractionBits + 1;
constexpr uint64_t kHiddenBit = uint64_t{1} << kFractionBits;
constexpr uint64_t kFractionMask = kHiddenBit - 1;
constexpr int kLargestExponent = 255;

// The six bytes are put together in one 48-bit word (the host is little-endian, as the files
// are) and copied out at once: a result assembled byte by byte costs more than the arithmetic.
inline Real6 Pack(bool negative, uint64_t significand, int biased_exponent) {
  const uint64_t word = static_cast<uint64_t>(biased_exponent & 0xFF) |
                        (significand & kFractionMask) << 8 | uint64_t{negative} << 47;
  Real6 r;
  std::memcpy(r.bytes.data(), &word, sizeof r.bytes);
  return r;
}

inline Real6 Largest(bool negative) {
  return Pack(negative, (uint64_t{1} << kSignificandBits) - 1, kLargestExponent);
}

inline int BitLength(uint64_t v) { return 64 - std::countl_zero(v); }

inline int BitLength(Wide v) {
  const auto high = static_cast<uint64_t>(v >> 64);
  if (high != 0) return 128 - std::countl_zero(high);
  return BitLength(static_cast<uint64_t>(v));
}

// The one rounding of every result: (-1)^negative * (magnitude + t) * 2^exponent to the nearest
// Real6, ties to even, where 0 <= t < 1 and t > 0 exactly when `inexact`. An inexact magnitude
// must have more than 41 bits, so that t lies below the rounding bit and only breaks ties.
// The result depends only on that value and on `inexact`, so a magnitude may be given in the
// narrowest type it fits.
template <typename Magnitude>
inline Real6 RoundMagnitude(bool negative, Magnitude magnitude, int exponent, bool inexact) {
  if (magnitude == 0) return Real6{};
  const int length = BitLength(magnitude);
  uint64_t significand;
  if (length > kSignificandBits) {
    const int shift = length - kSignificandBits;
    const Magnitude rest = magnitude & ((Magnitude{1} << shift) - 1);
    const Magnitude half = Magnitude{1} << (shift - 1);
    significand = static_cast<uint64_t>(magnitude >> shift);
    exponent += shift;
    const bool up = rest > half || (rest == half && (inexact || (significand & 1) != 0));
    if (up && ++significand == (uint64_t{1} << kSignificandBits)) {
      significand >>= 1;
      ++exponent;
    }
  } else {
    significand = static_cast<uint64_t>(magnitude) << (kSignificandBits - length);
    exponent -= kSignificandBits - length;
  }
  const int biased = exponent + kFractionBits + kBias;
  if (biased < 1) return Real6{};
  if (biased > kLargestExponent) return Largest(negative);
  return Pack(negative, significand, biased);
}

}  // namespace real6_detail

// The Real6 nearest to (-1)^negative * (magnitude + t) * 2^exponent, ties to even, where
// 0 <= t < 1 and t > 0 exactly when `inexact`; an inexact magnitude must have more than 41 bits,
// so that t only breaks ties. Underflow gives 0, overflow the largest Real6 of that sign.
inline Real6 RoundedReal6(bool negative, uint64_t magnitude, int exponent, bool inexact) {
  return real6_detail::RoundMagnitude(negative, magnitude, exponent, inexact);
}

}  // namespace tb
