#include "data/bcd10.h"

#include <cstring>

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
int DigitPair(uint8_t byte) {
  const int high = byte >> 4;
  const int low = byte & 0x0F;
  return 10 * (high <= 9 ? high : 0) + (low <= 9 ? low : 0);
}

Real6 Magnitude(const Bcd10& value) {
  const int exponent = value.bytes[0] & 0x7F;
  if (exponent > kLargestExponent) return kTenTo38;
  int lowest = 1;  // the lowest digit byte with a non-zero pair
  while (lowest <= 9 && DigitPair(value.bytes[lowest]) == 0) ++lowest;
  if (lowest > 9) return Real6{};

  const Real6 hundred = Real6::FromInt(100);
  Real6 mantissa;
  for (int j = 9; j >= lowest; --j) {
    mantissa = mantissa * hundred + Real6::FromInt(DigitPair(value.bytes[j]));
  }
  int scale = exponent - kExponentBias - 2 * (10 - lowest);
  if (scale >= 0) return mantissa * PowerOfTen(static_cast<uint16_t>(scale));
  if (scale < -kPreDivision) {
    mantissa = mantissa / kPowerTable[5];
    scale += kPreDivision;
  }
  if (-scale > kLargestPower) return Real6{};
  return mantissa / PowerOfTen(static_cast<uint16_t>(-scale));
}

}  // namespace

Real6 PowerOfTen(uint16_t n) {
  Real6 result = Real6::FromInt(1);
  int i = 0;
  do {
    if ((n & 1) != 0 && i <= 5) result = result * kPowerTable[i];
    n >>= 1;
    ++i;
  } while (n != 0);
  return result;
}

Real6 BcdToReal(const Bcd10& value) {
  if (value.bytes[0] == 0) return Real6{};
  const Real6 magnitude = Magnitude(value);
  const bool negative = (value.bytes[0] & 0x80) != 0;
  return negative ? -magnitude : magnitude;  // the negative of 0 is 0
}

void ConvertMonthAmounts(const uint8_t* source240, uint8_t* destination144) {
  constexpr int kValues = 2 * 12;  // two arrays of twelve months, one after the other
  for (int i = 0; i < kValues; ++i) {
    Bcd10 amount;
    std::memcpy(amount.bytes.data(), source240 + i * sizeof(Bcd10), sizeof(Bcd10));
    const Real6 converted = BcdToReal(amount);
    std::memcpy(destination144 + i * sizeof(Real6), converted.bytes.data(), sizeof(Real6));
  }
}

}  // namespace tb
