// The category part of a fiscal year's summary: the category list of the year's version, with
// what the registers book to each category.
#pragma once

#include <string>

#include "tools/tbdump/summary.h"
#include "tools/tbdump/summary_accounts.h"
#include "tools/tbdump/summary_files.h"

namespace tb::dump {

// Fills `year.categories` and `year.unlistedCategories` from the category list in `yearDir`
// and the tallies `booked` of its registers.
void ReadCategories(const std::string& yearDir, YearSummary& year, CategoryTallies booked,
                    Problems& problems);

}  // namespace tb::dump
