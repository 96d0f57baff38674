// Exact reference arithmetic for the encoding tests: unbounded integers and the Real6 nearest to
// a fraction, worked out by long division one bit at a time, independently of real6.cpp.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "data/real6.h"

namespace tb::testing {

// Unsigned integer of any size in base 2^32. Zero is the empty vector and the top limb is never 0;
// IsZero, BitLength and Compare rely on this, so each operation that could leave zero limbs on top
// ends with Trim.
class BigUint {
 public:
  BigUint() = default;
  explicit BigUint(uint64_t value) {
    for (; value != 0; value >>= 32) limbs_.push_back(static_cast<uint32_t>(value));
  }
  static BigUint PowerOfTen(int n) {
    BigUint result(1);
    for (int i = 0; i < n; ++i) result.MultiplyBy(10);
    return result;
  }

  bool IsZero() const { return limbs_.empty(); }
  int BitLength() const {
    if (limbs_.empty()) return 0;
    // Limbs below the top count in full: 2^32 is stored as {0, 1} and gives 32 + 1 = 33 bits.
    int bits = 32 * static_cast<int>(limbs_.size() - 1);
    for (uint32_t top = limbs_.back(); top != 0; top >>= 1) ++bits;
    return bits;
  }
  // The value modulo 2^64; limbs above the second are ignored.
  uint64_t Low64() const {
    uint64_t low = limbs_.empty() ? 0 : limbs_[0];
    if (limbs_.size() > 1) low |= uint64_t{limbs_[1]} << 32;
    return low;
  }

  BigUint& MultiplyBy(uint32_t factor) {
    uint64_t carry = 0;
    for (uint32_t& limb : limbs_) {
      // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is below 2^64.
      const uint64_t product = uint64_t{limb} * factor + carry;
      limb = static_cast<uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
    Trim();
    return *this;
  }
  // `bits` must not be negative. The shift splits into whole limbs and a rest of 0 to 31 bits, so
  // a shifted limb still fits 64 bits and spills into at most one limb above.
  BigUint& ShiftLeft(int bits) {
    if (IsZero() || bits == 0) return *this;
    const int whole = bits / 32;
    const int part = bits % 32;
    std::vector<uint32_t> shifted(limbs_.size() + whole + 1, 0);
    for (size_t i = 0; i < limbs_.size(); ++i) {
      const uint64_t moved = uint64_t{limbs_[i]} << part;
      shifted[i + whole] |= static_cast<uint32_t>(moved);
      shifted[i + whole + 1] |= static_cast<uint32_t>(moved >> 32);
    }
    limbs_ = std::move(shifted);
    Trim();
    return *this;
  }
  BigUint& Add(const BigUint& other) {
    // One limb more than the longer operand takes the final carry; Trim drops it when unused.
    limbs_.resize(std::max(limbs_.size(), other.limbs_.size()) + 1, 0);
    uint64_t carry = 0;
    for (size_t i = 0; i < limbs_.size(); ++i) {
      carry += uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0);
      limbs_[i] = static_cast<uint32_t>(carry);
      carry >>= 32;
    }
    Trim();
    return *this;
  }
  // Requires *this >= other.
  BigUint& Subtract(const BigUint& other) {
    int64_t borrow = 0;
    for (size_t i = 0; i < limbs_.size(); ++i) {
      int64_t d = int64_t{limbs_[i]} - (i < other.limbs_.size() ? other.limbs_[i] : 0) - borrow;
      borrow = d < 0 ? 1 : 0;
      // A negative difference borrows 2^32 from the next limb: 0 - 1 gives -1, stored as 2^32 - 1
      // with borrow 1.
      limbs_[i] = static_cast<uint32_t>(d + (borrow << 32));
    }
    Trim();
    return *this;
  }
  BigUint Times(const BigUint& other) const {
    BigUint product;
    product.limbs_.assign(limbs_.size() + other.limbs_.size() + 1, 0);
    for (size_t i = 0; i < limbs_.size(); ++i) {
      uint64_t carry = 0;
      // Runs past the end of `other` until the carry is stored. The sum below is at most 2^64 - 1,
      // so it fits exactly.
      for (size_t j = 0; j < other.limbs_.size() || carry != 0; ++j) {
        const uint64_t o = j < other.limbs_.size() ? other.limbs_[j] : 0;
        const uint64_t sum = product.limbs_[i + j] + uint64_t{limbs_[i]} * o + carry;
        product.limbs_[i + j] = static_cast<uint32_t>(sum);
        carry = sum >> 32;
      }
    }
    product.Trim();
    return product;
  }

  friend int Compare(const BigUint& a, const BigUint& b) {
    // More limbs means a larger value, which holds only because top limbs are nonzero.
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }
  std::vector<uint32_t> limbs_;  // least significant first
};

// Takes its argument by value, so the caller's number is left as it was.
inline BigUint Shifted(BigUint value, int bits) { return value.ShiftLeft(bits); }

// A nonzero Real6 read from its bytes: value = (-1)^negative * significand * 2^exponent.
struct ExactReal6 {
  bool negative;
  uint64_t significand;  // 40 bits, the top one set
  int exponent;
};
// Rebuilds the leading 1 bit that the format does not store. The exponent offset is 168 = 129
// (bias) + 39 (fraction bits). `r` must be nonzero, since a zero would come out as a power of two.
inline ExactReal6 Exact(const Real6& r) {
  uint64_t fraction = r.bytes[5] & 0x7F;
  for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | r.bytes[i];
  return {(r.bytes[5] & 0x80) != 0, (uint64_t{1} << 39) | fraction, r.bytes[0] - 168};
}

// The inverse of Exact: the significand goes low byte first into bytes 1 to 5, and the sign
// replaces its top bit, which is implied to be 1.
inline Real6 PackReal6(bool negative, int biased_exponent, uint64_t significand) {
  Real6 r;
  r.bytes[0] = static_cast<uint8_t>(biased_exponent);
  for (int i = 1; i <= 5; ++i) r.bytes[i] = static_cast<uint8_t>(significand >> (8 * (i - 1)));
  r.bytes[5] = static_cast<uint8_t>((r.bytes[5] & 0x7F) | (negative ? 0x80 : 0));
  return r;
}

// The Real6 nearest to (-1)^negative * numerator / denominator * 2^exponent, ties to even;
// rounded magnitudes below 2^-128 give 0, of 2^127 or more the largest Real6.
inline Real6 NearestReal6(bool negative, const BigUint& numerator, const BigUint& denominator,
                          int exponent) {
  if (numerator.IsZero()) return Real6{};
  // Find s with 2^39 <= numerator * 2^s / denominator < 2^40.
  int s = 39 - (numerator.BitLength() - denominator.BitLength());
  BigUint n, d;
  // The bit lengths fix the quotient to within a factor of two each way, so the first s is right
  // or one too small. For 1/10, s starts at 39 - (1 - 4) = 42; 2^42 / 10 is below 2^39, so s
  // becomes 43.
  for (;; ++s) {
    // A negative s scales the denominator up instead, which keeps both numbers whole and loses no
    // bits.
    n = s >= 0 ? Shifted(numerator, s) : numerator;
    d = s >= 0 ? denominator : Shifted(denominator, -s);
    if (Compare(n, Shifted(d, 39)) >= 0) break;
  }
  uint64_t q = 0;
  // Long division from the top bit down; afterwards q holds 40 bits and n the remainder, smaller
  // than d.
  for (int bit = 39; bit >= 0; --bit) {
    const BigUint step = Shifted(d, bit);
    if (Compare(n, step) >= 0) {
      n.Subtract(step);
      q |= uint64_t{1} << bit;
    }
  }
  // Compares twice the remainder with d, which tells exactly whether the lost part is below, at or
  // above one half. For 1/10 the lost part is 0.8, so q goes up to 0xCCCCCCCCCD.
  const int half = Compare(Shifted(n, 1), d);
  if (half > 0 || (half == 0 && (q & 1) != 0)) ++q;
  // Rounding up 2^40 - 1 needs a 41st bit; the halving is exact because q is then a power of two.
  if (q == uint64_t{1} << 40) {
    q >>= 1;
    --s;
  }
  // The value is q * 2^(exponent - s) with q's top bit worth 2^39, and 129 is the bias. For 1/10:
  // 0 - 43 + 39 + 129 = 125.
  const int biased = exponent - s + 39 + 129;
  if (biased < 1) return Real6{};
  if (biased > 255) return PackReal6(negative, 255, (uint64_t{1} << 40) - 1);
  return PackReal6(negative, biased, q);
}

// The distance in units in the last place between two Real6 of the same sign (zero counts as
// the bottom of both signs).
inline int64_t UlpDistance(const Real6& a, const Real6& b) {
  // Puts the exponent above the 39 fraction bits, so neighbouring values have neighbouring keys
  // even across a power of two. Zero has key 0 and the smallest nonzero magnitude 2^39, so those
  // two count as 2^39 units apart.
  auto key = [](const Real6& r) -> int64_t {
    if (r.bytes[0] == 0) return 0;
    const ExactReal6 e = Exact(r);
    const int64_t k = (int64_t{r.bytes[0]} << 39) | (e.significand & ((uint64_t{1} << 39) - 1));
    return e.negative ? -k : k;
  };
  return std::llabs(key(a) - key(b));
}

}  // namespace tb::testing
