// The one rounding of every Real6 result (real6.h), for the encodings of this folder that work
// out an exact integer ratio themselves and must round it the way the Real6 operations do.
#pragma once

#include <cstdint>

#include "data/real6.h"

namespace tb {

// The Real6 nearest to (-1)^negative * (magnitude + t) * 2^exponent, ties to even, where
// 0 <= t < 1 and t > 0 exactly when `inexact`; an inexact magnitude must have more than 41 bits,
// so that t only breaks ties. Underflow gives 0, overflow the largest Real6 of that sign.
Real6 RoundedReal6(bool negative, uint64_t magnitude, int exponent, bool inexact);

}  // namespace tb
