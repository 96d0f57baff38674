// The account part of a fiscal year's summary: each account's list entry and register, from the
// files of the year's version.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "tools/tbdump/summary.h"
#include "tools/tbdump/summary_files.h"

namespace tb::dump {

// What the registers book to each (group, item).
using CategoryTallies = std::map<std::pair<int, int>, Tally>;

// Fills `year.accounts` and `year.unlistedRegisters` from the directory `yearDir`, whose version
// is `year.version`, and adds every transaction to `booked`.
void ReadAccounts(const std::string& yearDir, YearSummary& year, CategoryTallies& booked,
                  Problems& problems);

}  // namespace tb::dump
