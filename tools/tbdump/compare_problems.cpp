// The damaged or unreadable files of either summary are unexplained, but for two faults of a
// version-3 year that upgrade34 puts right on purpose and tells in TB.LOG: a register that ends
// in part of a record (the whole records are converted, the part left out) and a listed account
// without a register (it keeps its list entry, with no transactions).
#include <string>

#include "tools/tbdump/compare_parts.h"

namespace tb::dump {

namespace {

constexpr std::string_view kPartial = ": ends in ";
constexpr std::string_view kPartialEnd = " bytes that are no whole record of 57";
constexpr std::string_view kUnreadable = ": cannot be read: ";

struct YearFile {
  std::string year, file;
};

// ".../1989/Account.001" as its year directory and its register's name.
std::optional<YearFile> RegisterOfYear(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash < 5) return std::nullopt;
  const std::string file = path.substr(slash + 1);
  const std::string year = path.substr(slash - 4, 4);
  if (file.size() != 11 || file.compare(0, 8, "Account.") != 0) return std::nullopt;
  return YearFile{year, file};
}

bool YearConverted(const Summary& after, const std::string& year) {
  for (const YearSummary& y : after.years) {
    if (y.name == year) return y.version == 4;
  }
  return false;
}

// The line of the year's part of the log that tells what upgrade34 did with the fault, if it is
// one of the two it puts right.
std::optional<LogLine> Explained(const std::string& problem, const Summary& after,
                                 const UpgradeLog& log) {
  size_t at = problem.find(kPartial);
  std::string told;
  std::optional<YearFile> reg;
  if (at != std::string::npos && problem.size() > kPartialEnd.size() &&
      problem.compare(problem.size() - kPartialEnd.size(), kPartialEnd.size(), kPartialEnd) == 0) {
    reg = RegisterOfYear(problem.substr(0, at));
    const std::string bytes = problem.substr(
        at + kPartial.size(), problem.size() - at - kPartial.size() - kPartialEnd.size());
    if (reg) {
      told = reg->file + " ends in a partial record of " + bytes +
             (bytes == "1" ? " byte" : " bytes") + ", which is not converted";
    }
  } else if ((at = problem.find(kUnreadable)) != std::string::npos) {
    reg = RegisterOfYear(problem.substr(0, at));
    if (reg) {
      told = "Error: " + problem.substr(at + kUnreadable.size()) + " on file <" + reg->file + ">";
    }
  }
  if (!reg || !YearConverted(after, reg->year)) return std::nullopt;
  const LoggedYear* year = log.Year(reg->year);
  return year == nullptr ? std::nullopt : FindLine(year->lines, told);
}

}  // namespace

void CompareProblems(const Summary& before, const Summary& after, const UpgradeLog& log,
                     Differences& out) {
  for (const std::string& problem : before.problems) {
    if (const std::optional<LogLine> line = Explained(problem, after, log)) {
      const bool partial = problem.find(kPartial) != std::string::npos;
      out.Intended(partial ? ChangeKind::kPartialRecord : ChangeKind::kMissingRegister,
                   "before: " + problem,
                   partial ? "the part of a record left out; the whole records are converted"
                           : "the account keeps its place in the list, with no transactions",
                   1, line);
    } else {
      out.Unexplained("before: " + problem, "a damaged or unreadable file");
    }
  }
  for (const std::string& problem : after.problems) {
    out.Unexplained("after: " + problem, "a damaged or unreadable file");
  }
  if (!log.problem.empty()) out.Unexplained(log.problem, "the conversion log");
}

}  // namespace tb::dump
