// The check of one fiscal-year directory of version 4: its keyed files, the category index
// against the category file, the summaries beside the categories, the registers' accounts.
#pragma once

#include "tools/tbdump/check_file.h"

namespace tb::dump {

void CheckYearV4(const CheckPlace& at);

// The keyed files of a version-4 data directory (phone directory, reminders, inventory).
void CheckDataFilesV4(const CheckPlace& at);

}  // namespace tb::dump
