/*
 * Reads the books of two directories into summaries, has CompareBooks sort their differences with
 * the help of the upgrade log, and writes the result as text or JSON. Both public functions go
 * through Compare and differ only in the format. Both paths are checked before either is read, so
 * bad usage writes nothing to `out`.
 */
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
  Summary was = ReadSummary(before.string());
  const Summary is = ReadSummary(after.string());
  // Two fiscal-year directories are the same year whatever their names; the log is then in the
  // data directory above AFTER.
  const bool years = IsYearDirectory(was.dataDir) && IsYearDirectory(is.dataDir);
  // Takes over the later name so that a renamed directory does not count as a difference; this is
  // why `was` is not const.
  if (years && was.years.size() == 1 && is.years.size() == 1) was.years[0].name = is.years[0].name;
  const std::string logDir =
      years ? (std::filesystem::path(is.dataDir) / "..").string() : is.dataDir;
  const Comparison c = CompareBooks(was, is, ReadUpgradeLog(logDir));
  if (json) {
    WriteComparisonJson(c, out);
  } else {
    WriteComparisonText(c, out);
  }
  out.flush();
  // Intended changes alone still give kDumpOk.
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
