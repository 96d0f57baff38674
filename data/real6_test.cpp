/*
 * Checks Real6 conversions, arithmetic, ordering, truncation and exact text down to the byte.
 * Fixed tables cover layouts, ties and range limits. Random operands go through Apply for the
 * operation under test and through ReferenceResult, which redoes the same operation in big
 * integers and rounds once with NearestReal6. The two results must then agree as byte text. The
 * generators have constant seeds, so a failing pair comes up again on the next run.
 */
#include "data/real6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "data/exact_real6_for_tests.h"
#include "data/real6_text.h"

namespace tb {
namespace {

using testing::BigUint;
using testing::Exact;
using testing::ExactReal6;
using testing::NearestReal6;

// Takes the bytes in file order, exponent first and the sign in the top bit of the last: R(0x81,
// 0, 0, 0, 0, 0x80) is -1.
Real6 R(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, uint8_t b5) {
  return Real6::FromBytes(b0, b1, b2, b3, b4, b5);
}
// Results are compared as byte text because == treats every zero as equal: it would let a zero
// with leftover fraction or sign bits pass.
std::string Bytes(const Real6& r) { return Real6Bytes(r); }

// (2^40 - 1) * 2^87, that is 2^127 - 2^87.
const Real6 kLargest = R(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F);
const Real6 kSmallest = R(0x01, 0, 0, 0, 0, 0);  // 2^-128

TEST(Real6, ConversionsGiveTheExactLayout) {
  struct Case {
    double value;
    const char* bytes;
  };
  // Worked row: 10 = 1.25 * 2^3, so the exponent byte is 129 + 3 = 0x84, and the fraction 0.25 is
  // bit 5 of the last byte, 0x20. The minus sign adds 0x80 to that byte, giving A0.
  const Case cases[] = {
      {1.0, "81 00 00 00 00 00"},
      {10.0, "84 00 00 00 00 20"},
      {100.0, "87 00 00 00 00 48"},
      {-10.0, "84 00 00 00 00 A0"},
      {0.5, "80 00 00 00 00 00"},
      {-0.0, "00 00 00 00 00 00"},
      {2147483647.0, "9F 00 FE FF FF 7F"},
      {-2147483648.0, "A0 00 00 00 00 80"},
      {std::ldexp(1.0, -128), "01 00 00 00 00 00"},
      {std::ldexp(1.0, 127) - std::ldexp(1.0, 87), "FF FF FF FF FF 7F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const Real6 r = Real6::FromDouble(c.value);
    EXPECT_EQ(Bytes(r), c.bytes);
    EXPECT_EQ(r.ToDouble(), c.value);
    // Whole values in the int32 range must give the same bytes through FromInt. The bound lets
    // -2147483648 in; 0.5 and 2^-128 drop out as fractions.
    if (c.value == std::trunc(c.value) && std::fabs(c.value) < 2147483648.5) {
      EXPECT_EQ(Bytes(Real6::FromInt(static_cast<int32_t>(c.value))), c.bytes);
    }
  }
}

TEST(Real6, FromDoubleRoundsToNearestEvenAndClampsTheRange) {
  // The spacing of Real6 values from 1 up to 2: half of it is a tie, and a double still has 13
  // bits below it to express the offsets used here.
  const double ulp_of_one = std::ldexp(1.0, -39);
  struct Case {
    double value;
    const char* bytes;
  };
  // The second row lies midway between fractions 1 and 2 and goes to the even 2. In the row 2^127
  // - 2^86, midway between the largest value and 2^127, the tie carries up to 2^127 and then
  // saturates.
  const Case cases[] = {
      {1.0 + ulp_of_one / 2, "81 00 00 00 00 00"},    // tie, to even
      {1.0 + 1.5 * ulp_of_one, "81 02 00 00 00 00"},  // tie, to even
      {1.0 + ulp_of_one / 2 + ulp_of_one / 1024, "81 01 00 00 00 00"},
      {2.0 - ulp_of_one / 4, "82 00 00 00 00 00"},  // carries into the exponent
      {-(2.0 - ulp_of_one / 4), "82 00 00 00 00 80"},
      {std::ldexp(1.0 - std::ldexp(1.0, -42), -128), "01 00 00 00 00 00"},  // rounds up into range
      {std::ldexp(1.0, -129), "00 00 00 00 00 00"},                         // below the range
      {-std::ldexp(1.0, -129), "00 00 00 00 00 00"},                        // and no negative zero
      {std::numeric_limits<double>::denorm_min(), "00 00 00 00 00 00"},
      {std::ldexp(1.0, 127), "FF FF FF FF FF 7F"},                        // overflow: the largest
      {std::ldexp(1.0, 127) - std::ldexp(1.0, 86), "FF FF FF FF FF 7F"},  // rounds to 2^127
      {-1e300, "FF FF FF FF FF FF"},
      {std::numeric_limits<double>::infinity(), "FF FF FF FF FF 7F"},
      {-std::numeric_limits<double>::infinity(), "FF FF FF FF FF FF"},
      {std::numeric_limits<double>::quiet_NaN(), "00 00 00 00 00 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Bytes(Real6::FromDouble(c.value)), c.bytes);
  }
}

TEST(Real6, EveryBytePatternReadsBackThroughDouble) {
  std::mt19937_64 random(6);
  for (int i = 0; i < 20000; ++i) {
    Real6 r;
    for (uint8_t& b : r.bytes) b = static_cast<uint8_t>(random());
    if (i < 256) r.bytes[0] = static_cast<uint8_t>(i);  // every exponent, 0 and FF included
    const double d = r.ToDouble();
    // A zero pattern may hold junk in its other bytes, which the way through double drops, so it
    // is compared with the all-zero bytes and not with r.
    if (r.IsZero()) {
      EXPECT_EQ(d, 0.0);
      EXPECT_EQ(Bytes(Real6::FromDouble(d)), "00 00 00 00 00 00");
    } else {
      EXPECT_EQ(Bytes(Real6::FromDouble(d)), Bytes(r));
    }
  }
}

// The exact result of a op b, rounded once by the reference.
Real6 ReferenceResult(const Real6& a, char op, const Real6& b) {
  // Zeros are settled before unpacking, since they have no significand with a leading 1. A sum
  // returns the other operand, negated for 0 - b; two zeros give the all-zero bytes even if they
  // carry junk; a product or quotient with a zero on either side is 0.
  if (a.IsZero() || b.IsZero()) {
    if (op == '+') return b.IsZero() ? (a.IsZero() ? Real6{} : a) : b;
    if (op == '-') return b.IsZero() ? (a.IsZero() ? Real6{} : a) : -b;
    return Real6{};
  }
  const ExactReal6 x = Exact(a);
  ExactReal6 y = Exact(b);
  if (op == '*') {
    return NearestReal6(x.negative != y.negative,
                        BigUint(x.significand).Times(BigUint(y.significand)), BigUint(1),
                        x.exponent + y.exponent);
  }
  // The quotient is handed over as a fraction, numerator and denominator apart, so nothing is
  // rounded before NearestReal6.
  if (op == '/') {
    return NearestReal6(x.negative != y.negative, BigUint(x.significand), BigUint(y.significand),
                        x.exponent - y.exponent);
  }
  if (op == '-') y.negative = !y.negative;
  // Both operands are brought to the smaller exponent by left shifts alone, which lose no bits:
  // exponents 3 and 1 give shifts of 2 and 0. The exponents can lie 254 apart, hence the big
  // integers.
  const int low = std::min(x.exponent, y.exponent);
  BigUint p = BigUint(x.significand).ShiftLeft(x.exponent - low);
  BigUint q = BigUint(y.significand).ShiftLeft(y.exponent - low);
  if (x.negative == y.negative) return NearestReal6(x.negative, p.Add(q), BigUint(1), low);
  // With opposite signs the smaller magnitude is taken from the larger, whose sign the result
  // keeps; equal magnitudes give the plain zero.
  const int order = Compare(p, q);
  if (order == 0) return Real6{};
  if (order > 0) return NearestReal6(x.negative, p.Subtract(q), BigUint(1), low);
  return NearestReal6(y.negative, q.Subtract(p), BigUint(1), low);
}

// Any character other than +, - and * divides.
Real6 Apply(const Real6& a, char op, const Real6& b) {
  switch (op) {
    case '+':
      return a + b;
    case '-':
      return a - b;
    case '*':
      return a * b;
    default:
      return a / b;
  }
}

// Random operands of every kind: near exponents (cancellation), far ones (a lone sticky bit),
// ties, the limits of the range, and zeros that carry junk in their other bytes.
TEST(Real6, TheFourOperationsAreCorrectlyRounded) {
  std::mt19937_64 random(4);
  auto random_real = [&]() {
    Real6 r;
    for (uint8_t& b : r.bytes) b = static_cast<uint8_t>(random());
    // Three of the eight outcomes steer the operand; the other five leave all six bytes random.
    switch (random() % 8) {
      case 0:
        // Exponent bytes 0x81 to 0x83: magnitudes from 1 to just under 8.
        r.bytes[0] = static_cast<uint8_t>(0x81 + random() % 3);
        break;
      case 1:
        r.bytes[1] = r.bytes[2] = 0;
        break;  // short significands: exact sums and ties
      case 2:
        // Exponent bytes 0 to 3 or 252 to 255, where results underflow or saturate; byte 0 makes a
        // zero with junk behind it.
        r.bytes[0] = static_cast<uint8_t>(random() % 2 == 0 ? random() % 4 : 252 + random() % 4);
        break;
      default:
        break;
    }
    return r;
  };
  for (char op : {'+', '-', '*', '/'}) {
    for (int i = 0; i < 40000; ++i) {
      const Real6 a = random_real();
      Real6 b = random_real();
      // Every fourth pair gets exponents at most 2 apart, so that differences cancel leading bits.
      // The byte wraps: 255 + 1 gives 0 and makes b a zero.
      if (i % 4 == 0) b.bytes[0] = static_cast<uint8_t>(a.bytes[0] + random() % 3);
      const Real6 want = ReferenceResult(a, op, b);
      const Real6 got = Apply(a, op, b);
      ASSERT_EQ(Bytes(got), Bytes(want)) << a << " " << op << " " << b;
    }
  }
}

// Operands the narrow paths of the operations take (small integers, amounts of few digits,
// short significands, powers of ten as divisors, at every exponent up to the limits), against
// the exact reference: the 64-bit shortcuts must round as the 128-bit arithmetic does.
TEST(Real6, ShortOperandsRoundAsTheWideArithmetic) {
  std::mt19937_64 random(6);
  auto short_real = [&]() {
    switch (random() % 4) {
      case 0:
        // The random shift spreads the integers over all sizes, from 32 bits down to 0 or -1.
        return Real6::FromInt(static_cast<int32_t>(random()) >> (random() % 32));
      case 1:
        // 10^0 to 10^19. As divisors, those up to 10^9 take the 64-bit division (5^9 has 21 bits,
        // the limit is 22) and larger ones the wide division, so both sides of the switch are
        // tested.
        return Real6::FromDouble(std::pow(10.0, static_cast<double>(random() % 20)));
      default: {
        Real6 r;
        const int kept = static_cast<int>(random() % 26);  // fraction bits from the top
        // Keeps the top bits of the 39-bit fraction: with kept = 3, random bits 101 land in bits
        // 38 to 36, a fraction of 0.625. Zero is handled apart because a shift by 64 is undefined.
        const uint64_t fraction = kept == 0 ? 0 : (random() >> (64 - kept)) << (39 - kept);
        // Lowest byte first. The fraction has 39 bits, so the top bit of the last byte stays clear
        // for the sign.
        for (int i = 1; i <= 5; ++i) r.bytes[i] = static_cast<uint8_t>(fraction >> (8 * (i - 1)));
        // About a third of the operands get any exponent byte, 0 included; the rest stay between
        // 2^-19 and just under 2^21.
        r.bytes[0] = static_cast<uint8_t>(random() % 3 == 0 ? random() : 110 + random() % 40);
        if (random() % 2 == 0) r.bytes[5] |= 0x80;
        return r;
      }
    }
  };
  for (char op : {'+', '-', '*', '/'}) {
    for (int i = 0; i < 60000; ++i) {
      const Real6 a = short_real();
      const Real6 b = short_real();
      ASSERT_EQ(Bytes(Apply(a, op, b)), Bytes(ReferenceResult(a, op, b)))
          << a << " " << op << " " << b;
    }
  }
}

// A product of two 40-bit significands needs 80 bits and a quotient is rarely exact: rounded
// first to a 53-bit double and then to a Real6, these land one unit off the correct result.
// The last quotient lies 0.63 * 2^-80 above a tie: only its remainder says to round up.
TEST(Real6, ResultsAreRoundedOnceNotTwice) {
  struct Case {
    Real6 a;
    char op;
    Real6 b;
    const char* bytes;
  };
  const Case cases[] = {
      {R(0x81, 0x76, 0x63, 0xB8, 0xD6, 0x0E), '*', R(0x81, 0xC1, 0x1F, 0x1F, 0x2D, 0x60),
       "81 51 E6 1C 2A 7A"},
      {R(0x81, 0x98, 0x0A, 0x48, 0xE2, 0x6B), '/', R(0x81, 0x2E, 0xA5, 0x76, 0xDE, 0x1C),
       "81 AF D4 3D 79 40"},
      {R(0x81, 0xE9, 0x3F, 0xE7, 0xC5, 0x19), '/', R(0x81, 0xA7, 0x34, 0x2F, 0xA0, 0x4A),
       "80 75 66 66 47 42"},
  };
  for (const Case& c : cases) {
    const Real6 result = Apply(c.a, c.op, c.b);
    EXPECT_EQ(Bytes(result), c.bytes);
    const double a = c.a.ToDouble(), b = c.b.ToDouble();
    // Guards the table itself: a row where rounding through double gave the right answer would
    // prove nothing.
    EXPECT_NE(Real6::FromDouble(c.op == '*' ? a * b : a / b), result);
  }
}

TEST(Real6, LimitsOfTheOperations) {
  const Real6 one = Real6::FromInt(1);
  const Real6 two = Real6::FromInt(2);
  // Exponent byte 0 makes this a zero, although the sign bit of 0x9A is set.
  const Real6 junk_zero = R(0x00, 0x12, 0x34, 0x56, 0x78, 0x9A);
  struct Case {
    Real6 result;
    const char* bytes;
  };
  const Case cases[] = {
      {kLargest + kLargest, "FF FF FF FF FF 7F"},  // overflow saturates
      {kLargest * two, "FF FF FF FF FF 7F"},
      {-kLargest * two, "FF FF FF FF FF FF"},
      {kLargest / R(0x01, 0, 0, 0, 0, 0x80), "FF FF FF FF FF FF"},
      {kSmallest * kSmallest, "00 00 00 00 00 00"},  // underflow flushes to zero
      {kSmallest / two, "00 00 00 00 00 00"},
      {-kSmallest / two, "00 00 00 00 00 00"},
      {R(0x02, 1, 0, 0, 0, 0) - R(0x02, 0, 0, 0, 0, 0), "00 00 00 00 00 00"},  // 2^-166 below range
      {one / Real6{}, "00 00 00 00 00 00"},  // division by zero gives 0
      {one / junk_zero, "00 00 00 00 00 00"},
      {Real6{} / Real6{}, "00 00 00 00 00 00"},
      {one - one, "00 00 00 00 00 00"},  // an exact zero is never negative
      {-one + one, "00 00 00 00 00 00"},
      {junk_zero + junk_zero, "00 00 00 00 00 00"},
      {junk_zero * one, "00 00 00 00 00 00"},
      {-junk_zero, "00 00 00 00 00 00"},
      {junk_zero + one, "81 00 00 00 00 00"},
      {one - junk_zero, "81 00 00 00 00 00"},
      {junk_zero - one, "81 00 00 00 00 80"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Bytes(cases[i].result), cases[i].bytes);
  }
}

TEST(Real6, ComparesByValueWithEveryZeroEqual) {
  // The last two have the sign bit set and must still be neither negative nor different from plain
  // zero.
  const Real6 zeros[] = {Real6{}, R(0, 0, 0, 0, 0, 0x80), R(0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF)};
  for (const Real6& z : zeros) {
    EXPECT_EQ(z, Real6{});
    EXPECT_FALSE(z.IsNegative());
    EXPECT_TRUE(z < kSmallest && -kSmallest < z);
  }
  // Ascending: each value below the next.
  const Real6 ascending[] = {-kLargest,
                             Real6::FromInt(-2),
                             R(0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF),  // just under -1
                             Real6::FromInt(-1),
                             -kSmallest,
                             Real6{},
                             kSmallest,
                             Real6::FromInt(1),
                             R(0x81, 0x01, 0, 0, 0, 0),
                             Real6::FromInt(2),
                             kLargest};
  // Neighbours suffice, as order is transitive. The third value is -(2 - 2^-39), one step above -2
  // but with a lower exponent byte, so the order must hold across a change of exponent.
  for (size_t i = 0; i + 1 < std::size(ascending); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(ascending[i], ascending[i + 1]);
    EXPECT_NE(ascending[i], ascending[i + 1]);
    EXPECT_EQ(ascending[i] <=> ascending[i], std::partial_ordering::equivalent);
  }
}

TEST(Real6, TruncatesTowardsZeroWithinInt32) {
  struct Case {
    double value;
    int32_t trunc;
  };
  // The values around 2^31 fit a Real6 exactly, so the clamp is tested and not the rounding. 1e-30
  // would need a right shift of more than 63 bits, which Trunc answers with 0 instead.
  const Case cases[] = {
      {0.0, 0},
      {0.999, 0},
      {-0.999, 0},
      {2.9, 2},
      {-2.9, -2},
      {1234.56, 1234},
      {2147483647.0, 2147483647},
      {2147483648.0, INT32_MAX},
      {-2147483648.0, INT32_MIN},
      {-2147483649.0, INT32_MIN},
      {1e30, INT32_MAX},
      {-1e30, INT32_MIN},
      {1e-30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Real6::FromDouble(c.value).Trunc(), c.trunc);
  }
  EXPECT_EQ(kLargest.Trunc(), INT32_MAX);
  EXPECT_EQ((-kLargest).Trunc(), INT32_MIN);
  EXPECT_EQ(R(0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF).Trunc(), 0);
}

TEST(Real6, ExactTextShowsEveryDigit) {
  EXPECT_EQ(Real6ExactText(Real6{}), "0");
  EXPECT_EQ(Real6ExactText(Real6::FromInt(-10)), "-10");
  EXPECT_EQ(Real6ExactText(Real6::FromDouble(0.375)), "0.375");
  // 1234 takes 11 of the 40 significand bits, leaving 29 binary places and so 29 decimals: the
  // text shows the stored value, slightly above 1234.56.
  EXPECT_EQ(Real6ExactText(Real6::FromDouble(1234.56)), "1234.56000000052154064178466796875");
  EXPECT_EQ(Real6ExactText(kLargest), "170141183460314489226776631181521715200");
  const std::string smallest = Real6ExactText(kSmallest);  // 2^-128
  EXPECT_EQ(smallest.substr(0, 12), "0.0000000000");
  // 2^-128 equals 5^128 / 10^128, so it has 128 decimals; with the leading "0." that makes 130
  // characters.
  EXPECT_EQ(smallest.size(), 130u);
  EXPECT_EQ(smallest.substr(smallest.size() - 8), "12890625");
}

}  // namespace
}  // namespace tb
