// The comparison of two summaries of the same books: every difference, sorted into the changes
// the conversions make on purpose and the unexplained ones.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/tbdump/summary.h"
#include "tools/tbdump/upgrade_log.h"

namespace tb::dump {

struct Difference {
  std::string where;           // "TB.CFG", "fiscal year 1989, account 2 \"Savings\"", "reminders"
  std::string what;            // what changed, its count included
  int64_t count = 1;           // the records, entries or settings it concerns
  std::optional<LogLine> log;  // the line of TB.LOG that tells it

  bool operator==(const Difference&) const = default;
};

struct Comparison {
  std::string before, after;  // the data directories compared
  std::vector<Difference> intended;
  std::vector<Difference> unexplained;
};

// Collects the differences as the parts of the comparison find them.
class Differences {
 public:
  explicit Differences(Comparison& c) : c_(c) {}
  void Intended(const std::string& where, const std::string& what, int64_t count = 1,
                std::optional<LogLine> log = std::nullopt) {
    c_.intended.push_back({where, what, count, std::move(log)});
  }
  void Unexplained(const std::string& where, const std::string& what, int64_t count = 1) {
    c_.unexplained.push_back({where, what, count, std::nullopt});
  }
  size_t UnexplainedCount() const { return c_.unexplained.size(); }

 private:
  Comparison& c_;
};

// `log` is the TB.LOG of AFTER's data directory (none when it has none).
Comparison CompareBooks(const Summary& before, const Summary& after, const UpgradeLog& log);

}  // namespace tb::dump
