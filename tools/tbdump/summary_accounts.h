// The account part of a fiscal year's summary: each account's list entry and register, from the
// files of the year's version.
#pragma once

#include <string>

#include "tools/tbdump/summary.h"
#include "tools/tbdump/summary_files.h"

namespace tb::dump {

// Fills `year.accounts` and `year.unlistedRegisters` from the directory `yearDir`, whose version
// is `year.version`.
void ReadAccounts(const std::string& yearDir, YearSummary& year, Problems& problems);

}  // namespace tb::dump
