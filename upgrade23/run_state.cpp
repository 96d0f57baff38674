/*
 * Keeps the single state that the converters share, built on the first Run23 call.
 */
#include "upgrade23/run_state.h"

#include "tui/io_check.h"

namespace tb {

Upgrade23Run& Run23() {
  static Upgrade23Run run;
  return run;
}

void ResetRun23() { Run23() = Upgrade23Run{}; }

void CloseRun23Files() {
  Upgrade23Run& run = Run23();
  // A file that is not open is skipped, so a repeated call is harmless.
  if (run.accounts.file.IsOpen()) CheckIO(run.accounts.file.Close(), kAccountsFileName);
  if (run.categories.summary.IsOpen()) CheckIO(run.categories.summary.Close(), kSummaryFileName);
}

}  // namespace tb
