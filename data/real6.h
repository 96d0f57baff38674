// Real6: the 6-byte binary real of the data files (amounts of versions 3 and 4).
//
//   b0      biased exponent e (bias 129); e = 0 is the value 0 whatever the other bytes hold
//   b1..b5  39-bit fraction, least significant byte first; b5 bits 0..6 the top fraction bits
//   b5 b7   sign, 1 = negative
//   value = (-1)^s * 2^(e-129) * (1 + f / 2^39)        1.0 = 81 00 00 00 00 00
//
// Every byte pattern is a valid value: there is no infinity, no not-a-number and no denormal.
// Magnitudes run from 2^-128 (e = 1) to just under 2^127 (e = 255, f all ones).
//
// Every result below is rounded once, to the nearest Real6 (ties to even), then:
//   - a rounded magnitude below 2^-128 gives 0 (underflow flushes to zero);
//   - a rounded magnitude of 2^127 or more gives the largest Real6 of that sign,
//     FF FF FF FF FF 7F or FF FF FF FF FF FF (overflow saturates; nothing traps).
// A zero result is always the all-zero bytes: a negative zero is never produced.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <cstring>

namespace tb {

#pragma pack(push, 1)
struct Real6 {
  std::array<uint8_t, 6> bytes{};  // all zero: the value 0

  static Real6 FromBytes(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, uint8_t b5);
  static Real6 FromInt(int32_t value);  // exact
  // Nearest Real6 (ties to even); magnitudes below 2^-128 give 0, above the range the largest
  // of that sign (also for an infinity); a not-a-number gives 0.
  static Real6 FromDouble(double value);
  double ToDouble() const;  // exact: every Real6 is a double

  bool IsZero() const { return bytes[0] == 0; }
  bool IsNegative() const { return !IsZero() && (bytes[5] & 0x80) != 0; }
  // Truncation towards zero, clamped to the int32 range.
  int32_t Trunc() const;

  // A nonzero value as integers: (-1)^negative * significand * 2^exponent, with
  // 2^39 <= significand < 2^40. Inline, as formatting and arithmetic take every amount apart.
  struct Parts {
    bool negative;
    uint64_t significand;
    int exponent;
  };
  Parts Unpacked() const;
};
#pragma pack(pop)
static_assert(sizeof(Real6) == 6);

inline Real6::Parts Real6::Unpacked() const {
  constexpr int kBias = 129;
  constexpr int kFractionBits = 39;
  constexpr uint64_t kHiddenBit = uint64_t{1} << kFractionBits;
  uint64_t word = 0;
  std::memcpy(&word, bytes.data(), sizeof bytes);  // little-endian: b0 the lowest byte
  return {IsNegative(), kHiddenBit | ((word >> 8) & (kHiddenBit - 1)),
          bytes[0] - kBias - kFractionBits};
}

// The four operations, each one correctly rounded Real6 result (ties to even), computed exactly
// in integers before the one rounding; overflow and underflow as above.
Real6 operator+(const Real6& a, const Real6& b);
Real6 operator-(const Real6& a, const Real6& b);
Real6 operator*(const Real6& a, const Real6& b);
Real6 operator/(const Real6& a, const Real6& b);  // division by zero gives 0
Real6 operator-(const Real6& a);
// Comparison by value: every Real6 with exponent byte 0 is zero, whatever its other bytes.
bool operator==(const Real6& a, const Real6& b);
std::partial_ordering operator<=>(const Real6& a, const Real6& b);

}  // namespace tb
