// Readable forms of a Real6 for tests, tools and diagnostics (amounts on screen are formatted
// elsewhere, with the package's own rules).
#pragma once

#include <ostream>
#include <string>

#include "data/real6.h"

namespace tb {

// The exact decimal value: "0", "1234.55999999999994543031789362430572509765625", "-0.5".
// No exponent notation and no rounding: the smallest magnitudes take about 170 digits.
std::string Real6ExactText(const Real6& value);
// The six bytes in hexadecimal, b0 first: "84 00 00 00 00 20".
std::string Real6Bytes(const Real6& value);
// "10 (84 00 00 00 00 20)": the exact value and the bytes.
std::ostream& operator<<(std::ostream& out, const Real6& value);

}  // namespace tb
