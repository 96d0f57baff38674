// The summary as JSON, for scripts: one object whose members mirror the summary's fields.
#pragma once

#include <ostream>
#include <string>

#include "tools/tbdump/summary.h"

namespace tb::dump {

// "\"a\\\"b\"": `text` (UTF-8) as a JSON string.
std::string JsonString(const std::string& text);

void WriteSummaryJson(const Summary& summary, std::ostream& out);

}  // namespace tb::dump
