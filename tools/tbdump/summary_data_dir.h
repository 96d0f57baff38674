// The data directory's part of the summary: the phone directory, the reminders and the
// inventory, from the files of whichever version the directory holds.
#pragma once

#include <string>

#include "tools/tbdump/summary.h"
#include "tools/tbdump/summary_files.h"

namespace tb::dump {

// A version's files that are missing give nothing; version 4's are read when they are there,
// else those of versions 3 and 2.
void ReadPhoneDirectory(const std::string& dataDir, Summary& summary, Problems& problems);
void ReadReminders(const std::string& dataDir, Summary& summary, Problems& problems);
void ReadInventory(const std::string& dataDir, Summary& summary, Problems& problems);

}  // namespace tb::dump
