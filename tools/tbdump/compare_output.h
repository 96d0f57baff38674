// A comparison as plain text, for a person to read, or as JSON, for scripts.
#pragma once

#include <ostream>

#include "tools/tbdump/comparison.h"

namespace tb::dump {

void WriteComparisonText(const Comparison& c, std::ostream& out);
void WriteComparisonJson(const Comparison& c, std::ostream& out);

}  // namespace tb::dump
