// The account list and the register records of one fiscal year, in the layouts of its version.
#pragma once

#include <string>

#include "tools/tbdump/summary_files.h"
#include "tools/tbexport/books.h"

namespace tb::exporter {

// Fills `year.accounts` and `year.transactions` from `yearDir`, whose version is `year.version`:
// the listed accounts (a later entry of a number replaces an earlier one, as the conversions
// take it) and, in versions 2 and 3, the register files of numbers the list does not hold.
// What cannot be read is told to `problems`.
void ReadRegisters(const std::string& yearDir, Year& year, dump::Problems& problems);

}  // namespace tb::exporter
