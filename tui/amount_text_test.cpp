#include "tui/amount_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "data/real6.h"
#include "data/real6_text.h"

namespace tb {
namespace {

Real6 FromParts(uint8_t exponentByte, uint64_t fraction, bool negative) {
  return Real6::FromBytes(exponentByte, fraction & 0xFF, fraction >> 8 & 0xFF,
                          fraction >> 16 & 0xFF, fraction >> 24 & 0xFF,
                          static_cast<uint8_t>((fraction >> 32 & 0x7F) | (negative ? 0x80 : 0)));
}

// Values the fast path must agree on: fixed edges, amounts in cents and their halves, and random
// bit patterns, most of them with exponents around the fast path's limit of 2^39.
std::vector<Real6> Values(size_t randomCount) {
  std::vector<Real6> values = {
      Real6{},                                   // 0
      FromParts(0, 0, true),                     // -0: exponent byte 0 is zero whatever the sign
      FromParts(0, 0x7FFFFFFFFF, false),         // zero with fraction bits
      FromParts(129 + 38, 0x7FFFFFFFFF, false),  // just under 2^39: the largest the fast path takes
      FromParts(129 + 39, 0, false),             // 2^39: the general routine's alone
      FromParts(129 + 39, 0, true),
      FromParts(1, 0, false),  // 2^-128
      FromParts(255, 0x7FFFFFFFFF, true),
  };
  for (double d : {0.005, 0.015, 0.125, 0.375, 0.5, 1.5, 2.5, 999999.99, 999999.995, 1000000.0,
                   9999999.99, 99999999.99, 1234567.891, 123456789.12, 549755813887.5, 1e15}) {
    values.push_back(Real6::FromDouble(d));
    values.push_back(Real6::FromDouble(-d));
  }
  std::mt19937_64 random(20240601);
  auto pick = [&](int64_t low, int64_t high) {
    return std::uniform_int_distribution<int64_t>(low, high)(random);
  };
  for (size_t i = 0; i < randomCount; ++i) {
    const int64_t cents = pick(-100'000'000'000, 100'000'000'000) / (int64_t{1} << pick(0, 36));
    values.push_back(Real6::FromDouble(static_cast<double>(cents) / 100));
    values.push_back(Real6::FromDouble((static_cast<double>(cents) + 0.5) / 100));
    values.push_back(Real6::FromDouble(std::ldexp(static_cast<double>(cents) + 0.5, -pick(1, 12))));
    const auto exponentByte =
        static_cast<uint8_t>(i % 4 == 0 ? pick(0, 255) : pick(129 - 70, 129 + 41));
    values.push_back(FromParts(exponentByte, static_cast<uint64_t>(pick(0, (int64_t{1} << 39) - 1)),
                               pick(0, 1) == 1));
  }
  return values;
}

std::string General(const Real6& value, bool group, int width, int decimals, AmountSymbols s) {
  std::array<char, kMaxAmountText> text;
  return std::string(text.data(), GeneralAmountTo(text.data(), value, group, width, decimals, s));
}

// The fast path must take every value below 2^39 whose text fits, with no more than
// kFastDecimals decimals, and give the general routine's bytes for it; anything else it leaves.
void ExpectFastAsGeneral(const Real6& value, bool group, int width, int decimals,
                         AmountSymbols symbols) {
  const std::string general = General(value, group, width, decimals, symbols);
  const bool fits = general[0] != 'O';  // "Overflow", or as much of it as the width holds
  const bool below = value.IsZero() || value.Unpacked().exponent < 0;
  std::array<char, kMaxAmountText> text;
  const bool taken = FastAmountTo(text, value, group, width, decimals, symbols);
  EXPECT_EQ(taken, fits && below && decimals <= kFastDecimals)
      << value << " group " << group << " width " << width << " decimals " << decimals;
  if (taken) {
    EXPECT_EQ(std::string(text.data(), width), general)
        << value << " group " << group << " width " << width << " decimals " << decimals;
  }
}

TEST(FastAmountTextTest, AgreesWithTheGeneralRoutineInEveryField) {
  for (const Real6& value : Values(1500)) {
    for (int width = 1; width <= static_cast<int>(kMaxAmountText); ++width) {
      for (int decimals = 0; decimals < width && decimals <= kFastDecimals + 1; ++decimals) {
        for (bool group : {true, false}) {
          for (AmountSymbols symbols : {AmountSymbols{}, AmountSymbols{',', '.'}}) {
            ExpectFastAsGeneral(value, group, width, decimals, symbols);
          }
        }
      }
    }
    if (testing::Test::HasFailure()) break;  // one value's report is enough to go on
  }
}

TEST(FastAmountTextTest, AgreesWithTheGeneralRoutineInTheRegisterReportsField) {
  // upgrade34's lines about records it does not carry: 10 characters, 2 decimals, grouped.
  for (const Real6& value : Values(20000)) {
    ExpectFastAsGeneral(value, true, 10, 2, {});
    if (testing::Test::HasFailure()) break;
  }
}

}  // namespace
}  // namespace tb
