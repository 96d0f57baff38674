/*
 * Builds the list of differences between two summaries of the same books by passing them through a
 * fixed series of part comparisons: settings, fiscal years, data directory, problems. The parts
 * write through one Differences collector into the Comparison that is returned, so the order of
 * the calls is the order of the findings in its two lists. Years are paired by name.
 */
#include "tools/tbdump/comparison.h"

#include <map>

#include "tools/tbdump/compare_parts.h"

namespace tb::dump {

const char* KindName(ChangeKind kind) {
  switch (kind) {
    case ChangeKind::kUnexplained:
      return "unexplained";
    case ChangeKind::kVersion:
      return "version";
    case ChangeKind::kDataPath:
      return "data-path";
    case ChangeKind::kPrinterSettings:
      return "printer-settings";
    case ChangeKind::kPhoneSettings:
      return "phone-settings";
    case ChangeKind::kBookedOnce:
      return "booked-once";
    case ChangeKind::kUnknownCategory:
      return "unknown-category";
    case ChangeKind::kNoOtherSide:
      return "no-other-side";
    case ChangeKind::kAddedAccount:
      return "added-account";
    case ChangeKind::kDumpedRegister:
      return "dumped-register";
    case ChangeKind::kCategoryTally:
      return "category-tally";
    case ChangeKind::kRemindersCut:
      return "reminders-cut";
    case ChangeKind::kInventoryKept:
      return "inventory-kept";
    case ChangeKind::kPartialRecord:
      return "partial-record";
    case ChangeKind::kMissingRegister:
      return "missing-register";
  }
  return "";
}

Comparison CompareBooks(const Summary& before, const Summary& after, const UpgradeLog& log) {
  Comparison c;
  c.before = before.dataDir;
  c.after = after.dataDir;
  // Keeps a reference to c, so what the parts report lands in the value returned.
  Differences out(c);
  CompareSettings(before, after, log, out);
  std::map<std::string, const YearSummary*> afterYears;
  // The pointers reach into after.years, which has to stay unchanged while the map is used.
  for (const YearSummary& y : after.years) afterYears[y.name] = &y;
  for (const YearSummary& b : before.years) {
    const auto it = afterYears.find(b.name);
    if (it == afterYears.end()) {
      out.Unexplained("fiscal year " + b.name, "is gone");
      continue;
    }
    CompareYear(b, *it->second, log, out);
    // Matched years leave the map, so those still in it after the loop exist only in the later
    // books.
    afterYears.erase(it);
  }
  for (const auto& [name, y] : afterYears) out.Unexplained("fiscal year " + name, "appeared");
  CompareDataDirectory(before, after, log, out);
  CompareProblems(before, after, log, out);
  return c;
}

}  // namespace tb::dump
