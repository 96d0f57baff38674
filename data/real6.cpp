#include "data/real6.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

#include "data/little_endian.h"
#include "data/real6_rounding.h"

namespace tb {
namespace {

using namespace real6_detail;

int TrailingZeros(Wide v) {
  const auto low = static_cast<uint64_t>(v);
  if (low != 0) return std::countr_zero(low);
  return 64 + std::countr_zero(static_cast<uint64_t>(v >> 64));
}

// RoundMagnitude in 64-bit arithmetic wherever the magnitude's significant bits fit in 64 bits:
// always the case for conversions and for sums of operands less than 24 binary places apart,
// and for products of short significands (amounts of few digits, small integers) once the
// trailing zeros are dropped. Dropping them keeps the value; it is done for exact magnitudes
// only, since an inexact one must keep its 42 bits.
Real6 RoundToReal6(bool negative, Wide magnitude, int exponent, bool inexact) {
  if ((magnitude >> 64) == 0) {
    return RoundMagnitude(negative, static_cast<uint64_t>(magnitude), exponent, inexact);
  }
  if (!inexact) {
    const int zeros = TrailingZeros(magnitude);
    if (BitLength(magnitude) - zeros <= 64) {
      return RoundMagnitude(negative, static_cast<uint64_t>(magnitude >> zeros), exponent + zeros,
                            false);
    }
  }
  return RoundMagnitude(negative, magnitude, exponent, inexact);
}

// a + b, or a - b when `subtract`. Within a gap of 64 bits between the exponents both
// significands fit in 128 bits and the sum is exact. Beyond a gap of 41 bits the smaller operand
// lies under a quarter of the larger one's last place (half the spacing below a power of two),
// so the rounded result is the larger operand itself.
Real6 AddOrSubtract(const Real6& a, const Real6& b, bool subtract) {
  if (b.IsZero()) return a.IsZero() ? Real6{} : a;
  if (a.IsZero()) return subtract ? -b : b;
  Real6::Parts x = a.Unpacked();
  Real6::Parts y = b.Unpacked();
  y.negative = y.negative != subtract;
  if (x.exponent < y.exponent) std::swap(x, y);
  constexpr int kExactGap = 64;
  const int gap = x.exponent - y.exponent;
  if (gap > kExactGap) return RoundToReal6(x.negative, x.significand, x.exponent, false);
  const Wide large = Wide{x.significand} << gap;
  const Wide small = y.significand;
  if (x.negative == y.negative) return RoundToReal6(x.negative, large + small, y.exponent, false);
  if (large == small) return Real6{};
  if (large > small) return RoundToReal6(x.negative, large - small, y.exponent, false);
  return RoundToReal6(y.negative, small - large, y.exponent, false);
}

int64_t OrderKey(const Real6& r) {
  if (r.IsZero()) return 0;
  const auto key = static_cast<int64_t>((uint64_t{r.bytes[0]} << kFractionBits) |
                                        (r.Unpacked().significand & kFractionMask));
  return r.IsNegative() ? -key : key;
}

}  // namespace

Real6 Real6::FromBytes(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, uint8_t b5) {
  Real6 r;
  r.bytes = {b0, b1, b2, b3, b4, b5};
  return r;
}

Real6 Real6::FromInt(int32_t value) {
  const int64_t wide = value;
  return RoundToReal6(wide < 0, static_cast<Wide>(wide < 0 ? -wide : wide), 0, false);
}

Real6 Real6::FromDouble(double value) {
  if (std::isnan(value)) return Real6{};
  if (std::isinf(value)) return Largest(value < 0);
  const auto bits = std::bit_cast<uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (biased == 0) return Real6{};  // zero, or a subnormal far below 2^-128
  return RoundToReal6(negative, Wide{(uint64_t{1} << 52) | fraction}, biased - 1075, false);
}

double Real6::ToDouble() const {
  if (IsZero()) return 0.0;
  const Real6::Parts u = Unpacked();
  const double magnitude = std::ldexp(static_cast<double>(u.significand), u.exponent);
  return u.negative ? -magnitude : magnitude;
}

int32_t Real6::Trunc() const {
  if (IsZero()) return 0;
  const Real6::Parts u = Unpacked();
  constexpr uint64_t kLimit = uint64_t{1} << 31;
  // A non-negative exponent means a magnitude of at least 2^39: beyond int32 either way.
  uint64_t magnitude = kLimit;
  if (u.exponent < 0) magnitude = u.exponent <= -64 ? 0 : u.significand >> -u.exponent;
  if (u.negative) return magnitude >= kLimit ? INT32_MIN : -static_cast<int32_t>(magnitude);
  return magnitude >= kLimit ? INT32_MAX : static_cast<int32_t>(magnitude);
}

Real6 operator+(const Real6& a, const Real6& b) { return AddOrSubtract(a, b, false); }
Real6 operator-(const Real6& a, const Real6& b) { return AddOrSubtract(a, b, true); }

Real6 operator*(const Real6& a, const Real6& b) {
  if (a.IsZero() || b.IsZero()) return Real6{};
  const Real6::Parts x = a.Unpacked();
  const Real6::Parts y = b.Unpacked();
  // 40 x 40 bits: the product is exact in 80 bits.
  return RoundToReal6(x.negative != y.negative, Wide{x.significand} * y.significand,
                      x.exponent + y.exponent, false);
}

Real6 operator/(const Real6& a, const Real6& b) {
  if (a.IsZero() || b.IsZero()) return Real6{};
  const Real6::Parts x = a.Unpacked();
  const Real6::Parts y = b.Unpacked();
  const bool negative = x.negative != y.negative;
  // A divisor whose significand is a short odd number times a power of two (10^n for n up to 9,
  // 100 among them): the 40-bit dividend moved to the top of 64 bits, over that odd number, gives
  // a 64-bit division with a quotient of 42 bits or more and the remainder breaking ties.
  constexpr int kShortShift = 64 - kSignificandBits;
  const int zeros = std::countr_zero(y.significand);
  const uint64_t odd = y.significand >> zeros;
  if (BitLength(odd) <= kShortShift - 2) {
    const uint64_t numerator = x.significand << kShortShift;
    return RoundMagnitude(negative, numerator / odd, x.exponent - kShortShift - y.exponent - zeros,
                          numerator % odd != 0);
  }
  // 120 bits over 40: a quotient of 80 or 81 bits, the remainder only breaking ties.
  constexpr int kShift = 80;
  const Wide numerator = Wide{x.significand} << kShift;
  return RoundToReal6(negative, numerator / y.significand, x.exponent - kShift - y.exponent,
                      numerator % y.significand != 0);
}

Real6 operator-(const Real6& a) {
  if (a.IsZero()) return Real6{};
  Real6 r = a;
  r.bytes[5] ^= 0x80;
  return r;
}

bool operator==(const Real6& a, const Real6& b) { return OrderKey(a) == OrderKey(b); }

std::partial_ordering operator<=>(const Real6& a, const Real6& b) {
  return OrderKey(a) <=> OrderKey(b);
}

}  // namespace tb
