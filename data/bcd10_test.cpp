#include "data/bcd10.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>

#include "data/exact_real6_for_tests.h"
#include "data/real6_text.h"

namespace tb {
namespace {

using testing::BigUint;
using testing::NearestReal6;
using testing::UlpDistance;

// "43 00 00 00 00 00 00 56 34 12": b0 first, as the bytes stand in a file.
Bcd10 Bcd(const char* text) {
  Bcd10 value;
  std::istringstream in(text);
  for (uint8_t& b : value.bytes) {
    int byte = 0;
    in >> std::hex >> byte;
    b = static_cast<uint8_t>(byte);
  }
  return value;
}

// The Real6 nearest to (-1)^negative * digits * 10^power.
Real6 NearestDecimal(bool negative, uint64_t digits, int power) {
  const BigUint ten_power = BigUint::PowerOfTen(std::abs(power));
  if (power >= 0) return NearestReal6(negative, BigUint(digits).Times(ten_power), BigUint(1), 0);
  return NearestReal6(negative, BigUint(digits), ten_power, 0);
}

const Real6 kTenTo38 = Real6::FromBytes(0xFF, 0xB5, 0x50, 0x99, 0x76, 0x16);

TEST(BcdToReal, EdgeCases) {
  struct Case {
    const char* bcd;
    Real6 expected;
    int64_t ulps = 0;  // the distance allowed where a step before the last one rounds
  };
  const Case cases[] = {
      {"43 00 00 00 00 00 00 56 34 12", NearestDecimal(false, 123456, -2)},
      {"C3 00 00 00 00 00 00 56 34 12", NearestDecimal(true, 123456, -2)},
      {"3F 00 00 00 00 00 00 00 00 10", NearestDecimal(false, 1, -1)},
      {"41 00 00 00 00 00 00 00 00 10", Real6::FromInt(10)},
      {"41 00 00 00 00 00 00 00 00 1F", Real6::FromInt(10)},  // nibble F reads as 0
      {"42 00 00 00 00 00 00 00 00 A5", Real6::FromInt(50)},
      {"41 FF FF FF FF FF FF FF FF FF", Real6{}},   // every nibble invalid: 0
      {"00 12 34 56 78 90 12 34 56 78", Real6{}},   // b0 = 0 whatever the digits
      {"80 00 00 00 00 00 00 00 00 00", Real6{}},   // no negative zero
      {"80 00 00 00 00 00 00 00 00 10", Real6{}},   // 0.1 * 10^-63, below the range
      {"66 00 00 00 00 00 00 00 00 00", kTenTo38},  // exponent 102 before the zero test
      {"E6 00 00 00 00 00 00 00 00 00", -kTenTo38},
      {"FF 99 99 99 99 99 99 99 99 99", -kTenTo38},
      {"1B 00 00 00 00 00 00 00 00 10", NearestDecimal(false, 1, -37), 1},  // e < -32: 10^32 first
      {"19 00 00 00 00 00 00 00 00 30", NearestDecimal(false, 3, -39), 1},  // just above 2^-128
      {"19 00 00 00 00 00 00 00 00 29", Real6{}},  // 2.9 * 10^-39, just below 2^-128
      {"01 99 99 99 99 99 99 99 99 99", Real6{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bcd);
    const Real6 result = BcdToReal(Bcd(c.bcd));
    if (c.ulps == 0) {
      EXPECT_EQ(Real6Bytes(result), Real6Bytes(c.expected));
    } else {
      EXPECT_FALSE(result.IsZero());
      EXPECT_LE(UlpDistance(result, c.expected), c.ulps) << result << " " << c.expected;
    }
  }
}

TEST(PowerOfTen, ExactUpTo17ThenWithinAnUnitOrTwo) {
  for (uint16_t n = 0; n <= 38; ++n) {
    SCOPED_TRACE(n);
    const Real6 nearest = NearestDecimal(false, 1, n);
    if (n <= 17) {
      EXPECT_EQ(Real6Bytes(PowerOfTen(n)), Real6Bytes(nearest));
    } else {
      EXPECT_LE(UlpDistance(PowerOfTen(n), nearest), 2) << PowerOfTen(n) << " " << nearest;
    }
  }
  // The table holds the nearest values; bits above 5 add nothing.
  EXPECT_EQ(Real6Bytes(PowerOfTen(32)), Real6Bytes(NearestDecimal(false, 1, 32)));
  EXPECT_EQ(Real6Bytes(kTenTo38), Real6Bytes(NearestDecimal(false, 1, 38)));
  EXPECT_EQ(Real6Bytes(PowerOfTen(64)), "81 00 00 00 00 00");
  EXPECT_EQ(Real6Bytes(PowerOfTen(64 + 38)), Real6Bytes(PowerOfTen(38)));
  EXPECT_EQ(Real6Bytes(PowerOfTen(0xFFFF)), Real6Bytes(PowerOfTen(63)));
}

// The decimal that a Bcd10 stands for, read independently of bcd10.cpp.
struct Decimal {
  bool negative;
  uint64_t digits;  // d1..d18 with invalid nibbles as 0
  int power;        // value = digits * 10^power
};
Decimal Read(const Bcd10& b) {
  uint64_t digits = 0;
  for (int j = 9; j >= 1; --j) {
    for (int nibble : {b.bytes[j] >> 4, b.bytes[j] & 0x0F})
      digits = digits * 10 + (nibble <= 9 ? nibble : 0);
  }
  return {(b.bytes[0] & 0x80) != 0, digits, (b.bytes[0] & 0x7F) - 81};
}

// Where the integer of the digit pairs fits in 40 bits and the power of ten is 10^17 or less,
// every step but the last is exact and the last one rounds once: the result must be the
// nearest Real6. Elsewhere each inexact step (up to six in the digit loop, five in PowerOfTen,
// the division by 10^32, the last one) adds at most half a unit; over millions of random inputs
// no result was more than 5 units from the nearest.
TEST(BcdToReal, AgreesWithExactDecimalArithmetic) {
  std::mt19937_64 random(10);
  constexpr int64_t kUlpsBeyondExact = 8;
  int exact_cases = 0;
  int64_t worst = 0;
  for (int i = 0; i < 60000; ++i) {
    Bcd10 b;
    for (uint8_t& byte : b.bytes) byte = static_cast<uint8_t>(random());
    if (i % 2 == 0) {
      // Valid digits: a random count of significant pairs, at a random place.
      const int pairs = 1 + static_cast<int>(random() % 9);
      const int lowest = 1 + static_cast<int>(random() % (10 - pairs));
      for (int j = 1; j <= 9; ++j) {
        const int pair = (j >= lowest && j < lowest + pairs) ? static_cast<int>(random() % 100) : 0;
        b.bytes[j] = static_cast<uint8_t>((pair / 10) << 4 | pair % 10);
      }
      b.bytes[0] = static_cast<uint8_t>((b.bytes[0] & 0x80) | random() % 102);
    }
    const Real6 got = BcdToReal(b);
    SCOPED_TRACE(Real6Bytes(got));
    const Decimal d = Read(b);
    if (b.bytes[0] != 0 && d.power + 81 > 101) {
      EXPECT_EQ(Real6Bytes(got), Real6Bytes(d.negative ? -kTenTo38 : kTenTo38));
      continue;
    }
    if (b.bytes[0] == 0 || d.digits == 0) {
      EXPECT_EQ(Real6Bytes(got), "00 00 00 00 00 00");
      continue;
    }
    uint64_t pairs = d.digits;
    int scale = d.power;
    while (pairs % 100 == 0) {
      pairs /= 100;
      scale += 2;
    }
    const Real6 nearest = NearestDecimal(d.negative, d.digits, d.power);
    if (pairs < (uint64_t{1} << 40) && std::abs(scale) <= 17) {
      ++exact_cases;
      ASSERT_EQ(Real6Bytes(got), Real6Bytes(nearest))
          << "digits " << d.digits << " power " << d.power;
    } else if (nearest.IsZero() || got.IsZero()) {
      // At the bottom of the range a few units decide between 0 and the smallest Real6.
      EXPECT_LE(std::max(got.bytes[0], nearest.bytes[0]), 1) << nearest;
    } else {
      const int64_t distance = UlpDistance(got, nearest);
      worst = std::max(worst, distance);
      ASSERT_LE(distance, kUlpsBeyondExact) << "digits " << d.digits << " power " << d.power;
    }
  }
  EXPECT_GT(exact_cases, 5000);
  RecordProperty("worst_ulps_beyond_exact", static_cast<int>(worst));
}

TEST(ConvertMonthAmounts, ConvertsBothArraysMonthByMonth) {
  // First array +10 .. +21, second array -22 .. -33: "41/C1 00 .. 00 <two BCD digits>".
  uint8_t source[240] = {};
  for (int i = 0; i < 24; ++i) {
    const int value = 10 + i;
    source[i * 10] = i < 12 ? 0x41 : 0xC1;
    source[i * 10 + 9] = static_cast<uint8_t>((value / 10) << 4 | value % 10);
  }
  uint8_t destination[144 + 4];
  std::memset(destination, 0xEE, sizeof destination);
  ConvertMonthAmounts(source, destination);
  for (int i = 0; i < 24; ++i) {
    Real6 month;
    std::memcpy(month.bytes.data(), destination + i * 6, 6);
    EXPECT_EQ(Real6Bytes(month), Real6Bytes(Real6::FromInt(i < 12 ? 10 + i : -(10 + i)))) << i;
  }
  for (int i = 144; i < 148; ++i) EXPECT_EQ(destination[i], 0xEE) << "written past the 144 bytes";
}

}  // namespace
}  // namespace tb
