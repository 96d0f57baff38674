// The bills of a fiscal year's summary, from the bills file of the year's version.
#pragma once

#include <string>

#include "data/date_rec.h"
#include "tools/tbdump/summary.h"
#include "tools/tbdump/summary_files.h"

namespace tb::dump {

// Fills `year.bills` from `yearDir`'s Bills.Fil; a year without one has no bills.
void ReadBills(const std::string& yearDir, YearSummary& year, Problems& problems);

// "1989-03-05".
std::string IsoDate(const DateRec& date);

}  // namespace tb::dump
