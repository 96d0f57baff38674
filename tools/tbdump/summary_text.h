// The summary as plain text, for a person to read.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "tools/tbdump/summary.h"

namespace tb::dump {

// "1234.56", "-0.05", "0.00": cents as a decimal without groups, the same in every version.
std::string CentsText(int64_t cents);

void WriteSummaryText(const Summary& summary, std::ostream& out);

}  // namespace tb::dump
