// The parts of a comparison of two summaries, each adding what it finds to `out`.
#pragma once

#include "tools/tbdump/comparison.h"

namespace tb::dump {

// A fiscal year in both summaries: its accounts and registers, categories and bills.
void CompareYear(const YearSummary& before, const YearSummary& after, const UpgradeLog& log,
                 Differences& out);
// TB.CFG: carried setting by setting, or made by upgrade23 from the version-2 files.
void CompareSettings(const Summary& before, const Summary& after, const UpgradeLog& log,
                     Differences& out);
// The phone directory, the reminders and the inventory.
void CompareDataDirectory(const Summary& before, const Summary& after, const UpgradeLog& log,
                          Differences& out);
// The damaged or unreadable files of either summary; only a BEFORE's fault that the log tells
// was left out on purpose is intended.
void CompareProblems(const Summary& before, const Summary& after, const UpgradeLog& log,
                     Differences& out);

}  // namespace tb::dump
