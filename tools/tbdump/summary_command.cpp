/*
 * Reads the books in full before writing anything, so that the problems found along the way both
 * appear in the output and decide the returned code.
 */
#include "tools/tbdump/summary_command.h"

#include "tools/tbdump/summary_json.h"
#include "tools/tbdump/summary_read.h"
#include "tools/tbdump/summary_text.h"
#include "tools/tbdump/tbdump.h"

namespace tb::dump {

int RunSummary(const std::string& dir, bool json, std::ostream& out) {
  const Summary summary = ReadSummary(dir);
  if (json) {
    WriteSummaryJson(summary, out);
  } else {
    WriteSummaryText(summary, out);
  }
  out.flush();
  return summary.problems.empty() ? kDumpOk : kDumpDamaged;
}

}  // namespace tb::dump
