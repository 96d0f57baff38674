#include "tools/tbdump/comparison.h"

#include <map>

#include "tools/tbdump/compare_parts.h"

namespace tb::dump {

Comparison CompareBooks(const Summary& before, const Summary& after, const UpgradeLog& log) {
  Comparison c;
  c.before = before.dataDir;
  c.after = after.dataDir;
  Differences out(c);
  CompareSettings(before, after, log, out);
  std::map<std::string, const YearSummary*> afterYears;
  for (const YearSummary& y : after.years) afterYears[y.name] = &y;
  for (const YearSummary& b : before.years) {
    const auto it = afterYears.find(b.name);
    if (it == afterYears.end()) {
      out.Unexplained("fiscal year " + b.name, "is gone");
      continue;
    }
    CompareYear(b, *it->second, log, out);
    afterYears.erase(it);
  }
  for (const auto& [name, y] : afterYears) out.Unexplained("fiscal year " + name, "appeared");
  CompareDataDirectory(before, after, log, out);
  CompareProblems(before, after, log, out);
  return c;
}

}  // namespace tb::dump
