// The summary as JSON, for scripts: one object whose members mirror the summary's fields.
#pragma once

#include <ostream>
#include <string>

#include "tools/tbdump/json_writer.h"
#include "tools/tbdump/summary.h"

namespace tb::dump {

void WriteSummaryJson(const Summary& summary, std::ostream& out);

}  // namespace tb::dump
