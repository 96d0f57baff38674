#include "tools/tbdump/compare.h"

#include "tools/tbdump/compare_output.h"
#include "tools/tbdump/summary_files.h"
#include "tools/tbdump/summary_read.h"
#include "tools/tbdump/tbdump.h"

namespace tb::dump {

namespace {

int Compare(const std::filesystem::path& before, const std::filesystem::path& after, bool json,
            std::ostream& out, std::ostream& err) {
  for (const std::filesystem::path& dir : {before, after}) {
    if (!IsDirectory(dir.string())) {
      err << "tbdump: --compare: " << dir.string() << " is no directory\n";
      return kDumpUsage;
    }
  }
  const Summary was = ReadSummary(before.string());
  const Summary is = ReadSummary(after.string());
  const Comparison c = CompareBooks(was, is, ReadUpgradeLog(is.dataDir));
  if (json) {
    WriteComparisonJson(c, out);
  } else {
    WriteComparisonText(c, out);
  }
  out.flush();
  return c.unexplained.empty() ? kDumpOk : kDumpDamaged;
}

}  // namespace

int RunCompare(const std::filesystem::path& before, const std::filesystem::path& after,
               std::ostream& out, std::ostream& err) {
  return Compare(before, after, false, out, err);
}

int RunCompareJson(const std::filesystem::path& before, const std::filesystem::path& after,
                   std::ostream& out, std::ostream& err) {
  return Compare(before, after, true, out, err);
}

}  // namespace tb::dump
