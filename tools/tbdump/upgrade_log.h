// Reading the conversion log TB.LOG that upgrade34 writes in the data directory: what it tells of
// each fiscal year (the transactions it left out, the registers it dumped, the accounts it added)
// and of the data directory, each with the number of the line that tells it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tb::dump {

// Why a transaction of a register was not carried into Register.Fil.
enum class LeftOutReason {
  kNoOtherSide,      // a transfer or payment whose other side is not found
  kUnknownCategory,  // a category the list does not hold
  kTransferIn,       // booked once, from the paying side
  kCardPayment,      // booked once, from the paying side
  kLoanPayment,      // booked once, from the paying side
};

// A transaction the log lists: left out of an account's register, or dumped with an unlisted one.
struct LoggedRecord {
  int line = 0;  // the line that says why (for a dumped record, its own line)
  LeftOutReason reason = LeftOutReason::kUnknownCategory;
  int64_t recordNo = 0;  // from 1; 0 for a dumped record
  int groupNo = 0, itemNo = 0;
  std::optional<int64_t> amountCents;  // none when the log shows "Overflow"
};

// The lines between "* * * * Processing NAME" and "Account processed".
struct LoggedAccount {
  std::string name;
  int line = 0;
  std::vector<LoggedRecord> leftOut;
  bool finished = false;  // its "Account processed" line is there
};

// A register of an account the list lacks, written into the log record by record.
struct LoggedDump {
  std::string file;  // "Account.200"
  int line = 0;
  std::vector<LoggedRecord> records;
  bool deleted = false;  // its "File ... deleted" line is there
};

// "Creating Record on ACCOUNTS.FIL for FILE", after the cross-reference warning naming NAME.
struct LoggedAddedAccount {
  std::string name, file;
  int line = 0;
};

struct LogLine {
  int number = 0;
  std::string text;

  bool operator==(const LogLine&) const = default;
};

struct LoggedYear {
  std::string name;
  int line = 0;
  bool alreadyConverted = false;  // "Files were converted": this run did not convert it
  std::vector<LoggedAccount> accounts;
  std::vector<LoggedDump> dumps;
  std::vector<LoggedAddedAccount> addedAccounts;
  std::vector<LogLine> lines;  // every line of the year's part, for the lines the others miss
};

struct UpgradeLog {
  std::string path;
  bool found = false;
  std::string problem;         // a log that is there but cannot be read
  std::vector<LogLine> lines;  // UTF-8, without their ends
  std::vector<LoggedYear> years;

  const LoggedYear* Year(const std::string& name) const;
  // The first line that is exactly `text`, in `lines` (the whole log by default).
  std::optional<LogLine> Find(const std::string& text) const;
};

std::optional<LogLine> FindLine(const std::vector<LogLine>& lines, const std::string& text);

// The log of the data directory `dataDir`; `found` false when there is none.
UpgradeLog ReadUpgradeLog(const std::string& dataDir);
// The same from the log's bytes (CP437, lines ending in CR LF).
UpgradeLog ParseUpgradeLog(const std::string& bytes);

}  // namespace tb::dump
