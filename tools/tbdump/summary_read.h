// Reads the books of an installation into its summary.
#pragma once

#include <string>

#include "tools/tbdump/summary.h"

namespace tb::dump {

// The summary of the books under `dir`: an installation's top folder (its data in DIR/DATA), a
// data directory (its fiscal years in the directories 1980 to 2099 below it), or one fiscal-year
// directory.
Summary ReadSummary(const std::string& dir);

// A fiscal-year directory holds its Control.Fil.
bool IsYearDirectory(const std::string& dir);

}  // namespace tb::dump
