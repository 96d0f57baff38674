// The check of one fiscal-year directory of version 4: its keyed files, the category index
// against the category file, the summaries beside the categories, the registers' accounts.
#pragma once

#include <string>

#include "tools/tbdump/check_report.h"

namespace tb::dump {

// `dir` is the directory on disk, `shown` how the report names it.
void CheckYearV4(const std::string& dir, const std::string& shown, CheckReport& report);

// The keyed files of a version-4 data directory (phone directory, reminders, inventory).
void CheckDataFilesV4(const std::string& dir, const std::string& shown, CheckReport& report);

}  // namespace tb::dump
