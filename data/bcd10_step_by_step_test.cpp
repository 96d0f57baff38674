// The conversion of a Bcd10 is defined step by step, one Real6 operation a step; the shortcuts of
// bcd10.cpp must give the very bytes those steps give, for any input.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "data/bcd10.h"
#include "data/real6_text.h"

namespace tb {
namespace {

// 10^n as the product of the powers 10^(2^i) (i up to 5) of its bits, starting from 1.
Real6 ProductOfPowers(uint16_t n) {
  Real6 result = Real6::FromInt(1);
  for (int i = 0; i <= 5; ++i) {
    if ((n >> i & 1) != 0) result = result * PowerOfTen(static_cast<uint16_t>(1 << i));
  }
  return result;
}

int Pair(uint8_t byte) {
  const int high = byte >> 4;
  const int low = byte & 0x0F;
  return 10 * (high <= 9 ? high : 0) + (low <= 9 ? low : 0);
}

// The conversion as it is defined, every step a Real6 operation.
Real6 StepByStep(const Bcd10& value) {
  if (value.bytes[0] == 0) return Real6{};
  const bool negative = (value.bytes[0] & 0x80) != 0;
  const int exponent = value.bytes[0] & 0x7F;
  const Real6 tenTo38 = Real6::FromBytes(0xFF, 0xB5, 0x50, 0x99, 0x76, 0x16);
  if (exponent > 101) return negative ? -tenTo38 : tenTo38;
  int lowest = 1;
  while (lowest <= 9 && Pair(value.bytes[lowest]) == 0) ++lowest;
  if (lowest > 9) return Real6{};
  Real6 mantissa;
  for (int j = 9; j >= lowest; --j) {
    mantissa = mantissa * Real6::FromInt(100) + Real6::FromInt(Pair(value.bytes[j]));
  }
  int scale = exponent - 63 - 2 * (10 - lowest);
  Real6 magnitude;
  if (scale >= 0) {
    magnitude = mantissa * ProductOfPowers(static_cast<uint16_t>(scale));
  } else {
    if (scale < -32) {
      mantissa = mantissa / PowerOfTen(32);
      scale += 32;
    }
    if (-scale <= 38) magnitude = mantissa / ProductOfPowers(static_cast<uint16_t>(-scale));
  }
  return negative ? -magnitude : magnitude;
}

TEST(BcdToReal, GivesTheBytesOfTheStepByStepConversion) {
  for (uint16_t n = 0; n <= 70; ++n) {
    ASSERT_EQ(Real6Bytes(PowerOfTen(n)), Real6Bytes(ProductOfPowers(n))) << n;
  }
  std::mt19937_64 random(23);
  for (int i = 0; i < 400000; ++i) {
    Bcd10 b;
    for (uint8_t& byte : b.bytes) byte = static_cast<uint8_t>(random());
    if (i % 4 != 0) {
      // Amounts as the files hold them: a few valid pairs at the top or anywhere, byte 1 mostly
      // empty, exponents around the amounts', now and then a nibble above 9.
      const int pairs = 1 + static_cast<int>(random() % 9);
      const int lowest = i % 3 == 0 ? 10 - pairs : 1 + static_cast<int>(random() % (10 - pairs));
      for (int j = 1; j <= 9; ++j) {
        const int pair = j >= lowest && j < lowest + pairs ? static_cast<int>(random() % 100) : 0;
        b.bytes[j] = static_cast<uint8_t>((pair / 10) << 4 | pair % 10);
      }
      if (random() % 16 == 0) b.bytes[1 + random() % 9] |= 0xA0;
      const int spread = i % 2 == 0 ? 24 : 128;
      b.bytes[0] = static_cast<uint8_t>((b.bytes[0] & 0x80) |
                                        (spread == 24 ? 52 + random() % 24 : random() % 128));
    }
    ASSERT_EQ(Real6Bytes(BcdToReal(b)), Real6Bytes(StepByStep(b)))
        << Real6Bytes(StepByStep(b)) << " for " << int{b.bytes[0]} << " " << int{b.bytes[9]};
  }
}

// The Bcd10 of number * 10^scale (number from 1 to 10^17 - 1), its digits from the top of byte 9,
// or from its low nibble (`leadingZero`) so that an odd number of digits ends a pair.
Bcd10 Scaled(uint64_t number, int scale, bool negative, bool leadingZero) {
  const std::string digits = (leadingZero ? "0" : "") + std::to_string(number);
  Bcd10 b;
  b.bytes[0] = static_cast<uint8_t>((scale + 63 + static_cast<int>(digits.size())) & 0x7F);
  if (negative) b.bytes[0] |= 0x80;
  for (size_t i = 0; i < digits.size(); ++i) {
    const auto digit = static_cast<uint8_t>(digits[i] - '0');
    b.bytes[9 - i / 2] |= static_cast<uint8_t>(i % 2 == 0 ? digit << 4 : digit);
  }
  return b;
}

// The amounts the conversion takes a shortcut for, at the edges of that shortcut: numbers about
// 2^40 (exact up to it, rounded beyond), the scales around -9 and 7, rounding ties of the
// multiplied ones, odd numbers of digits with and without a leading 0, and digits in byte 1.
TEST(BcdToReal, GivesTheStepByStepBytesAtTheEdgesOfItsShortcut) {
  constexpr uint64_t k40 = uint64_t{1} << 40;
  std::vector<uint64_t> numbers = {1, 5, 9, 10, 99, 100, 12345, 999999999999, 1000000000000};
  for (uint64_t base : {k40, k40 / 2, k40 / 5, k40 / 10, k40 / 25}) {
    for (uint64_t d = 0; d <= 6; ++d) numbers.insert(numbers.end(), {base - d, base + d});
  }
  // Products with 41 or 42 bits whose dropped bits are half a unit: ties to even.
  for (uint64_t odd = (k40 + 1) / 5 * 5 + 5; odd < k40 + 400; odd += 10) numbers.push_back(odd / 5);
  for (uint64_t n = 99999999999999; n < 99999999999999 + 8; ++n) numbers.push_back(n);
  for (const uint64_t number : numbers) {
    for (int scale = -12; scale <= 10; ++scale) {
      for (const auto& [negative, leadingZero] : {std::pair{false, false}, std::pair{true, true}}) {
        const Bcd10 b = Scaled(number, scale, negative, leadingZero);
        ASSERT_EQ(Real6Bytes(BcdToReal(b)), Real6Bytes(StepByStep(b)))
            << number << " * 10^" << scale << (negative ? " negative" : "");
        Bcd10 withByte1 = b;
        withByte1.bytes[1] = 0x01;
        ASSERT_EQ(Real6Bytes(BcdToReal(withByte1)), Real6Bytes(StepByStep(withByte1))) << number;
      }
    }
  }
}

}  // namespace
}  // namespace tb
