// The tables as JSON, through nlohmann/json: one document {"accounts": [...], ...,
// "problems": [...]}, or JSON Lines, one object per row with its table's name under "table" and
// one {"table": "problem", "text": ...} per damaged file. A row is an object of its columns;
// amounts are numbers with at most two decimals.
#pragma once

#include <string>
#include <vector>

#include "tools/tbexport/tables.h"

namespace tb::exporter {

std::string JsonDocument(const std::vector<Table>& tables,
                         const std::vector<std::string>& problems);
std::string JsonLines(const std::vector<Table>& tables, const std::vector<std::string>& problems);

}  // namespace tb::exporter
