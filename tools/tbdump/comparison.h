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

// What a difference is, for scripts and tests; kUnexplained for everything no conversion explains.
enum class ChangeKind {
  kUnexplained,
  kVersion,          // a file or a year converted to a later version
  kDataPath,         // TB.CFG's data directory, as the conversion found it
  kPrinterSettings,  // TB.CFG's printer settings, from a version-2 Control.Fil
  kPhoneSettings,    // TB.CFG's phone print settings, from TB.PH1's and TB.PH2's headers
  kBookedOnce,       // a transfer or payment received, booked once from its paying side
  kUnknownCategory,  // a transaction of a category the list lacks, left out
  kNoOtherSide,      // a transfer or payment whose other side is not found, left out
  kAddedAccount,     // an account added to the list for a register it lacked
  kDumpedRegister,   // the register of an account the list lacks, written into TB.LOG
  kCategoryTally,    // a category's transactions less those left out of the registers
  kRemindersCut,     // reminder texts cut to 51 characters
  kInventoryKept,    // an inventory item of a missing group, kept in version 3
  kPartialRecord,    // the part of a record a register ended in, left out
  kMissingRegister,  // a listed account without a register, kept with no transactions
};

// "booked-once", as the JSON names the kind.
const char* KindName(ChangeKind kind);

struct Difference {
  ChangeKind kind = ChangeKind::kUnexplained;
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
  void Intended(ChangeKind kind, const std::string& where, const std::string& what,
                int64_t count = 1, std::optional<LogLine> log = std::nullopt) {
    c_.intended.push_back({kind, where, what, count, std::move(log)});
  }
  void Unexplained(const std::string& where, const std::string& what, int64_t count = 1) {
    c_.unexplained.push_back({ChangeKind::kUnexplained, where, what, count, std::nullopt});
  }
  size_t UnexplainedCount() const { return c_.unexplained.size(); }

 private:
  Comparison& c_;
};

// `log` is the TB.LOG of AFTER's data directory (none when it has none).
Comparison CompareBooks(const Summary& before, const Summary& after, const UpgradeLog& log);

}  // namespace tb::dump
