#include "tools/tbdump/summary_command.h"

#include "tools/tbdump/summary_read.h"
#include "tools/tbdump/summary_text.h"
#include "tools/tbdump/tbdump.h"

namespace tb::dump {

int RunSummary(const std::string& dir, std::ostream& out) {
  const Summary summary = ReadSummary(dir);
  WriteSummaryText(summary, out);
  out.flush();
  return summary.problems.empty() ? kDumpOk : kDumpDamaged;
}

}  // namespace tb::dump
