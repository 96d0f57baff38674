// Bcd10: the 10-byte decimal real of version 2, and its exact conversion to Real6.
//
//   b0 bit 7  sign; b0 bits 0..6 decimal exponent E, bias 63; b0 = 0 is the value 0
//   b1..b9    eighteen BCD digits, b9 the most significant pair (d1 d2), b1 the least (d17 d18)
//   value = (-1)^s * 0.d1..d18 * 10^(E-63)       1234.56 = 43 00 00 00 00 00 00 56 34 12
#pragma once

#include <array>
#include <cstdint>

#include "data/real6.h"

namespace tb {

#pragma pack(push, 1)
struct Bcd10 {
  std::array<uint8_t, 10> bytes{};
};
#pragma pack(pop)
static_assert(sizeof(Bcd10) == 10);

// 10^n for 0 <= n <= 38, by the product of the six table constants (bits above 5 add nothing).
Real6 PowerOfTen(uint16_t n);
// The Real6 of a Bcd10, each step one Real6 operation; never fails. b0 = 0 is 0 and digit
// nibbles above 9 count as 0; an exponent above 101 gives +-10^38 (FF B5 50 99 76 16) whatever
// the digits; a magnitude below the Real6 range gives 0; a negative zero is never produced.
Real6 BcdToReal(const Bcd10& value);
// BcdToReal(value) written into `result`, for a loop over the amounts of a file (the same bytes;
// one copy fewer).
void BcdToReal(const Bcd10& value, Real6& result);
// Two arrays of twelve Bcd10 (240 bytes) into two arrays of twelve Real6 (144 bytes), month by
// month, each with BcdToReal. The source is only read.
void ConvertMonthAmounts(const uint8_t* source240, uint8_t* destination144);

}  // namespace tb
