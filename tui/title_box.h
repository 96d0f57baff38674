// The program's version data and the title box upgrade23 draws when it starts.
#pragma once

#include <cstdint>

#include "data/counted_string.h"

namespace tb {

struct VersionState {
  CountedString<32> VersionLine;
  uint8_t VersionMajor = 0;  // compared with a control record's version byte
  uint8_t VersionMinor = 0;
  int16_t VersionYear = 0;
  int16_t VersionMonth = 0;
};

VersionState& VersionInfo();
// Version 3.09 of August 1989.
void SetVersionInfo();

// Hides the cursor, sets the version data, clears the current window (the whole screen at
// start-up) and draws the double-lined box of the product's name, version and maker at column 23
// from row 5 down.
void ShowTitleBox();

}  // namespace tb
