// A table as a CSV file: RFC 4180 (CR LF line ends, a header row of the column names, every text
// field quoted by libcsv, numbers bare), UTF-8.
#pragma once

#include <string>

#include "tools/tbexport/tables.h"

namespace tb::exporter {

std::string CsvText(const Table& table);

}  // namespace tb::exporter
