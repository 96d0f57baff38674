#include "data/bcd10.h"

#include <bit>
#include <cstring>

#include "data/real6_rounding.h"

namespace tb {
namespace {

// 10^(2^i), the Real6 nearest to each (all but 10^32 are exact).
constexpr Real6 kPowerTable[6] = {
    Real6{{0x84, 0x00, 0x00, 0x00, 0x00, 0x20}},  // 10^1
    Real6{{0x87, 0x00, 0x00, 0x00, 0x00, 0x48}},  // 10^2
    Real6{{0x8E, 0x00, 0x00, 0x00, 0x40, 0x1C}},  // 10^4
    Real6{{0x9B, 0x00, 0x00, 0x20, 0xBC, 0x3E}},  // 10^8
    Real6{{0xB6, 0x04, 0xBF, 0xC9, 0x1B, 0x0E}},  // 10^16
    Real6{{0xEB, 0x2B, 0xA8, 0xAD, 0xC5, 0x1D}},  // 10^32
};
constexpr Real6 kTenTo38 = Real6{{0xFF, 0xB5, 0x50, 0x99, 0x76, 0x16}};

constexpr int kExponentBias = 63;
constexpr int kLargestExponent = 101;  // above it the value is taken as 10^38
constexpr int kPreDivision = 32;
constexpr int kLargestPower = 38;

// A digit byte as the number of its two nibbles; a nibble above 9 counts as 0.
constexpr std::array<uint8_t, 256> kDigitPairs = [] {
  std::array<uint8_t, 256> pairs{};
  for (int byte = 0; byte < 256; ++byte) {
    const int high = byte >> 4;
    const int low = byte & 0x0F;
    pairs[byte] = static_cast<uint8_t>(10 * (high <= 9 ? high : 0) + (low <= 9 ? low : 0));
  }
  return pairs;
}();

int DigitPair(uint8_t byte) { return kDigitPairs[byte]; }

constexpr uint64_t kExactLimit = uint64_t{1} << 40;  // integers below it are exact Real6

// n / 5^k for k from 1 to 9, each a constant the compiler divides by with a multiplication.
uint64_t OverPowerOfFive(uint64_t n, int k) {
  switch (k) {
    case 1:
      return n / 5;
    case 2:
      return n / 25;
    case 3:
      return n / 125;
    case 4:
      return n / 625;
    case 5:
      return n / 3125;
    case 6:
      return n / 15625;
    case 7:
      return n / 78125;
    case 8:
      return n / 390625;
    default:
      return n / 1953125;
  }
}

// The integer `digits` (1 to 2^40 - 1, an exact Real6) times 10^scale, for a scale of -9 to 7:
// the last step of the conversion, one Real6 multiplication or division by PowerOfTen(|scale|),
// which is exact for these scales, so the exact product or quotient rounded once is that step's
// result. Worked out here in 64 bits: the quotient from the digits moved to the top of 64 bits
// over 5^k (2^k is only an exponent) has 43 bits or more, and its remainder breaks ties.
Real6 ExactTimesPowerOfTen(uint64_t digits, int scale) {
  static constexpr uint64_t kPowersOfTen[8] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
  if (scale >= 0) return RoundedReal6(false, digits * kPowersOfTen[scale], 0, false);
  const int k = -scale;
  const int shift = std::countl_zero(digits);
  const uint64_t numerator = digits << shift;
  const uint64_t quotient = OverPowerOfFive(numerator, k);
  static constexpr uint64_t kPowersOfFive[10] = {1,    5,     25,    125,    625,
                                                 3125, 15625, 78125, 390625, 1953125};
  return RoundedReal6(false, quotient, -shift - k, numerator != quotient * kPowersOfFive[k]);
}

// ExactTimesPowerOfTen in double precision, for the amounts of the files, as the six bytes of
// the Real6 with `negative`'s sign in the low 48 bits of a word; 0 when it is left to
// ExactTimesPowerOfTen. The product (when it is below 2^53) or the quotient by 10^-scale is the
// exact value rounded once to the 53 bits of a double; rounding that again to the 40 bits of a
// Real6 gives the exact value rounded once, unless the double lies halfway between two Real6
// values (no halfway point can lie between the exact value and its nearest double, as each is a
// double itself): those, one in 8192, and products of 53 bits or more are left to it.
uint64_t ScaledInDoublePrecision(bool negative, uint64_t digits, int scale) {
  using namespace real6_detail;
  static constexpr uint64_t kPowersOfTen[8] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
  static constexpr double kDivisors[10] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  constexpr int kDroppedBits = 52 - kFractionBits;  // of the double's 53-bit significand
  constexpr uint64_t kHalfway = uint64_t{1} << (kDroppedBits - 1);
  constexpr uint64_t kDoubleExact = uint64_t{1} << 53;
  double value;
  if (scale >= 0) {
    const uint64_t product = digits * kPowersOfTen[scale];
    if (product >= kDoubleExact) return 0;
    value = static_cast<double>(product);
  } else {
    value = static_cast<double>(digits) / kDivisors[-scale];
  }
  const auto bits = std::bit_cast<uint64_t>(value);  // positive: exponent and fraction only
  const uint64_t dropped = bits & ((uint64_t{1} << kDroppedBits) - 1);
  if (dropped == kHalfway) return 0;
  // Rounded to 39 fraction bits on the exponent and fraction together, so that a fraction that
  // rounds up to the next power of two carries into the exponent.
  const uint64_t rounded = (bits + kHalfway - 1) >> kDroppedBits;
  const uint64_t fraction = rounded & kFractionMask;
  // The double's exponent (bias 1023) as the Real6's (bias 129): never out of range, as the
  // value lies between 10^-9 and 2^64, so never 0.
  const uint64_t biased = (rounded >> kFractionBits) - 1023 + kBias;
  return biased | fraction << 8 | uint64_t{negative} << 47;
}

// The digit pairs from the top (byte 9) down to byte `lowest` (whose pair is not 0) as one
// number, each pair one multiplication by 100 and one addition in Real6, then times 10^`scale`.
// While the number stays below 2^40 every one of those steps is exact, so they are worked in an
// integer; only the pairs that carry it further are worked in Real6, one rounding at a time.
Real6 StepByStep(const Bcd10& value, int lowest, int scale) {
  uint64_t exact = 0;
  int j = 9;
  for (; j >= lowest; --j) {
    const uint64_t next = exact * 100 + static_cast<uint64_t>(DigitPair(value.bytes[j]));
    if (next >= kExactLimit) break;
    exact = next;
  }
  if (j < lowest && scale >= -9 && scale <= 7) return ExactTimesPowerOfTen(exact, scale);

  Real6 mantissa = Real6::FromDouble(static_cast<double>(exact));  // exact below 2^53
  const Real6 hundred = Real6::FromInt(100);
  for (; j >= lowest; --j) {
    mantissa = mantissa * hundred + Real6::FromInt(DigitPair(value.bytes[j]));
  }
  if (scale >= 0) return mantissa * PowerOfTen(static_cast<uint16_t>(scale));
  if (scale < -kPreDivision) {
    mantissa = mantissa / kPowerTable[5];
    scale += kPreDivision;
  }
  if (-scale > kLargestPower) return Real6{};
  return mantissa / PowerOfTen(static_cast<uint16_t>(-scale));
}

// Bytes 2 to 9 as eight digit pairs at once, byte 2 in the lowest byte: each the DigitPair of its
// byte (a nibble above 9, one whose value plus 6 carries into the next nibble, counts as 0).
uint64_t DigitPairsOfBytes2To9(const Bcd10& value) {
  constexpr uint64_t kNibbles = 0x0F0F0F0F0F0F0F0F;
  constexpr uint64_t kSixes = 0x0606060606060606;
  constexpr uint64_t kCarries = 0x1010101010101010;
  uint64_t word = 0;
  std::memcpy(&word, &value.bytes[2], sizeof word);  // little-endian: byte 2 lowest
  uint64_t low = word & kNibbles;
  uint64_t high = (word >> 4) & kNibbles;
  low &= ~((((low + kSixes) & kCarries) >> 4) * 0x0F);
  high &= ~((((high + kSixes) & kCarries) >> 4) * 0x0F);
  return low + high * 10;  // at most 99 a byte: nothing carries between them
}

// Digit pairs, the lowest pair in the lowest byte, as one number (below 10^16): neighbouring
// pairs, then groups of four and of eight digits, joined at once.
uint64_t PairsAsNumber(uint64_t pairs) {
  pairs = (pairs & 0x00FF00FF00FF00FF) + ((pairs >> 8) & 0x00FF00FF00FF00FF) * 100;
  pairs = (pairs & 0x0000FFFF0000FFFF) + ((pairs >> 16) & 0x0000FFFF0000FFFF) * 10000;
  return (pairs & 0xFFFFFFFF) + (pairs >> 32) * 100000000;
}

// The common amount, found without a loop: byte 1 empty and no nibble of bytes 2 to 9 above 9,
// at least one pair not 0, the number down to the lowest such pair below 2^40 and its scale from
// -9 to 7, and its double-precision result not left to ExactTimesPowerOfTen. Then the bytes of
// the Real6 BcdToReal gives (Magnitude's, whose first test this is, on fewer kinds of bytes,
// with the sign of the value) in the low 48 bits of a word; 0 for every other value.
uint64_t CommonReal6Bytes(const Bcd10& value) {
  constexpr uint64_t kNibbles = 0x0F0F0F0F0F0F0F0F;
  constexpr uint64_t kSixes = 0x0606060606060606;
  constexpr uint64_t kCarries = 0x1010101010101010;
  const int exponent = value.bytes[0] & 0x7F;
  if (exponent > kLargestExponent || value.bytes[1] != 0) return 0;
  uint64_t word = 0;
  std::memcpy(&word, &value.bytes[2], sizeof word);  // little-endian: byte 2 lowest
  const uint64_t low = word & kNibbles;
  const uint64_t high = (word >> 4) & kNibbles;
  if ((((low + kSixes) | (high + kSixes)) & kCarries) != 0) return 0;  // a nibble above 9
  const uint64_t pairs = low + high * 10;
  if (pairs == 0) return 0;
  const int below = std::countr_zero(pairs) / 8;  // empty pairs under the lowest one
  const int scale = exponent - kExponentBias - 2 * (8 - below);
  if (scale < -9 || scale > 7) return 0;
  const uint64_t number = PairsAsNumber(pairs >> (8 * below));
  if (number >= kExactLimit) return 0;
  return ScaledInDoublePrecision((value.bytes[0] & 0x80) != 0, number, scale);
}

// Kept out of BcdToReal, whose common path then needs fewer registers.
[[gnu::noinline]] Real6 Magnitude(const Bcd10& value) {
  const int exponent = value.bytes[0] & 0x7F;
  if (exponent > kLargestExponent) return kTenTo38;
  // Amounts of up to sixteen digits with an empty byte 1, the common case, found without a loop:
  // the lowest non-zero pair, the number down to it, and the step-by-step result when that
  // number is exact (the same test StepByStep makes pair by pair).
  const uint64_t pairs = DigitPairsOfBytes2To9(value);
  if (DigitPair(value.bytes[1]) == 0 && pairs != 0) {
    const int below = std::countr_zero(pairs) / 8;  // empty pairs under the lowest one
    const int scale = exponent - kExponentBias - 2 * (8 - below);
    if (scale >= -9 && scale <= 7) {
      const uint64_t number = PairsAsNumber(pairs >> (8 * below));
      if (number < kExactLimit) return ExactTimesPowerOfTen(number, scale);
    }
  }
  int lowest = 1;  // the lowest digit byte with a non-zero pair
  while (lowest <= 9 && DigitPair(value.bytes[lowest]) == 0) ++lowest;
  if (lowest > 9) return Real6{};
  return StepByStep(value, lowest, exponent - kExponentBias - 2 * (10 - lowest));
}

}  // namespace

namespace {

Real6 ProductOfTablePowers(uint16_t n) {
  Real6 result = Real6::FromInt(1);
  int i = 0;
  do {
    if ((n & 1) != 0 && i <= 5) result = result * kPowerTable[i];
    n >>= 1;
    ++i;
  } while (n != 0);
  return result;
}

}  // namespace

// The powers every conversion asks for (0 to 38) are worked out once, by the same products.
Real6 PowerOfTen(uint16_t n) {
  static const std::array<Real6, kLargestPower + 1> kPowers = [] {
    std::array<Real6, kLargestPower + 1> powers;
    for (uint16_t k = 0; k <= kLargestPower; ++k) powers[k] = ProductOfTablePowers(k);
    return powers;
  }();
  return n <= kLargestPower ? kPowers[n] : ProductOfTablePowers(n);
}

// The common amount's bytes go straight to `result`: a Real6 handed back by value costs more to
// put together than the conversion's last steps.
void BcdToReal(const Bcd10& value, Real6& result) {
  if (value.bytes[0] == 0) {
    result = Real6{};
    return;
  }
  if (const uint64_t word = CommonReal6Bytes(value); word != 0) {
    std::memcpy(result.bytes.data(), &word, sizeof result.bytes);  // little-endian
    return;
  }
  const Real6 magnitude = Magnitude(value);
  result = (value.bytes[0] & 0x80) != 0 ? -magnitude : magnitude;  // the negative of 0 is 0
}

Real6 BcdToReal(const Bcd10& value) {
  Real6 result;
  BcdToReal(value, result);
  return result;
}

void ConvertMonthAmounts(const uint8_t* source240, uint8_t* destination144) {
  constexpr int kValues = 2 * 12;  // two arrays of twelve months, one after the other
  for (int i = 0; i < kValues; ++i) {
    Bcd10 amount;
    std::memcpy(amount.bytes.data(), source240 + i * sizeof(Bcd10), sizeof(Bcd10));
    Real6 converted;
    BcdToReal(amount, converted);
    std::memcpy(destination144 + i * sizeof(Real6), converted.bytes.data(), sizeof(Real6));
  }
}

}  // namespace tb
