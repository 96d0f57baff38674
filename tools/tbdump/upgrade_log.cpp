/*
 * Turns the log's bytes into numbered lines, and those into years that hold the accounts, dumps
 * and added accounts told of below each year header. ReadUpgradeLog loads the whole file and hands
 * it to ParseUpgradeLog, which splits and converts all lines before feeding them in order to one
 * Parser. The order matters because a line is often understood only through earlier ones: the
 * Parser remembers the open account or dump, a reason awaiting its detail line and the last
 * cross-referenced name. Lines below a year header that it does not recognise still stay in that
 * year's own list.
 */
#include "tools/tbdump/upgrade_log.h"

#include <cctype>
#include <map>

#include "platform/byte_file.h"
#include "platform/join_path.h"
#include "tools/tbdump/summary_files.h"
#include "tools/tbdump/text.h"

namespace tb::dump {

namespace {

constexpr std::string_view kYearHeader = "--------- Processing Directory ";
constexpr std::string_view kAccountHeader = "* * * * Processing ";
constexpr std::string_view kAccountDone = "Account processed";
constexpr std::string_view kDumpStart = "File: ";
constexpr std::string_view kDumpStartEnd =
    " was not converted since it was not in the ACCOUNTS.FIL";
constexpr std::string_view kCrossReference = "Cross reference error in categories and accounts <";
constexpr std::string_view kCreatingRecord = "Creating Record on ACCOUNTS.FIL for ";

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The keys are whole lines found by exact match, so the blank at the end of two of them must stay.
// std::less<> lets find() take a string_view without building a string.
const std::map<std::string, LeftOutReason, std::less<>>& Reasons() {
  static const std::map<std::string, LeftOutReason, std::less<>> reasons = {
      {"Could not find the corresponding matching record of ", LeftOutReason::kNoOtherSide},
      {"Unknown Group/Item Number ", LeftOutReason::kUnknownCategory},
      {"Transfers-IN processed before", LeftOutReason::kTransferIn},
      {"Credit Card payment processed before", LeftOutReason::kCardPayment},
      {"Loan payment processed before", LeftOutReason::kLoanPayment},
  };
  return reasons;
}

std::optional<int64_t> Number(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // At most 15 digits keep the result below 10^15, so neither the loop here nor the multiplication
  // by 100 in AmountCents can overflow int64_t.
  if (text.empty() || text.size() > 15) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// "-1,234.56" as the log shows an amount, right-aligned in 10 characters; none for "Overflow".
std::optional<int64_t> AmountCents(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // The sign is set aside first: in "-0.50" the whole part is 0 and could not carry it, yet the
  // result must be -50.
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::string digits;
  for (char c : text) {
    if (c != ',') digits += c;
  }
  // Two decimals are required: "1,234.56" becomes "1234.56", splits into 1234 and 56 and gives
  // 123456. "Overflow" has no point third from the end and gives none.
  if (digits.size() < 4 || digits[digits.size() - 3] != '.') return std::nullopt;
  const std::optional<int64_t> whole =
      Number(std::string_view(digits).substr(0, digits.size() - 3));
  const std::optional<int64_t> fraction =
      Number(std::string_view(digits).substr(digits.size() - 2));
  if (!whole || !fraction) return std::nullopt;
  const int64_t cents = *whole * 100 + *fraction;
  return negative ? -cents : cents;
}

// The end of a detail line: " GGG:III" then `gap` then the amount in 10 characters.
bool ParseCategoryAndAmount(std::string_view line, std::string_view gap, LoggedRecord& r) {
  // Counted from the end, because the description before these fields is free text of varying
  // length. With a gap of one blank the tail is 19 characters; in the "-42.00" example below, the
  // group is " 99", the item "001", and the amount fills the last 10.
  const size_t tail = 1 + 7 + gap.size() + 10;
  if (line.size() < tail) return false;
  const std::string_view end = line.substr(line.size() - tail);
  if (end[0] != ' ' || end[4] != ':' || end.substr(8, gap.size()) != gap) return false;
  const std::optional<int64_t> group = Number(end.substr(1, 3));
  const std::optional<int64_t> item = Number(end.substr(5, 3));
  if (!group || !item) return false;
  r.groupNo = static_cast<int>(*group);
  r.itemNo = static_cast<int>(*item);
  // An amount that does not parse leaves amountCents empty but does not reject the record.
  r.amountCents = AmountCents(end.substr(8 + gap.size()));
  return true;
}

// "    10) 14/Feb/89  Chk 999 Unknown payee  99:001     -42.00"
bool ParseLeftOut(std::string_view line, LoggedRecord& r) {
  const size_t close = line.find(") ");
  if (close == std::string_view::npos) return false;
  const std::optional<int64_t> recordNo = Number(line.substr(0, close));
  if (!recordNo) return false;
  r.recordNo = *recordNo;
  return ParseCategoryAndAmount(line, " ", r);
}

// "  14/Feb/89  Opening Balance   0:000   -6,000.00": the status character between two blanks.
bool ParseDumped(std::string_view line, LoggedRecord& r) {
  if (!StartsWith(line, "  ") || line.size() < 21) return false;
  // The status stands 12th from the end, before a blank and the 10 characters of the amount. Built
  // into the gap it matches itself, so only the blanks around it are really tested.
  const std::string gap = " " + std::string(1, line[line.size() - 12]) + " ";
  return ParseCategoryAndAmount(line, gap, r);
}

// The text between `start` and the last ">" of `line`.
std::string Bracketed(std::string_view line, std::string_view start) {
  std::string_view rest = line.substr(start.size());
  if (EndsWith(rest, ">")) rest.remove_suffix(1);
  return std::string(rest);
}

class Parser {
 public:
  explicit Parser(UpgradeLog& log) : log_(log) {}

  void Line(const LogLine& l) {
    const std::string_view text = l.text;
    if (StartsWith(text, kYearHeader)) {
      log_.years.push_back(
          {std::string(text.substr(kYearHeader.size())), l.number, false, {}, {}, {}, {}});
      account_ = dump_ = -1;
      return;
    }
    if (log_.years.empty()) return;
    LoggedYear& year = log_.years.back();
    year.lines.push_back(l);
    // After a reason, the next line that is no year header is taken as its detail line and not
    // tested as another kind. It yields a record only if an account is open and the line parses.
    if (pending_) {
      LoggedRecord r = *pending_;
      pending_.reset();
      if (account_ >= 0 && ParseLeftOut(text, r)) year.accounts[account_].leftOut.push_back(r);
      return;
    }
    if (text == "Files were converted") {
      year.alreadyConverted = true;
    } else if (StartsWith(text, kAccountHeader)) {
      year.accounts.push_back(
          {std::string(text.substr(kAccountHeader.size())), l.number, {}, false});
      account_ = static_cast<int>(year.accounts.size()) - 1;
      dump_ = -1;
    } else if (text == kAccountDone && account_ >= 0) {
      year.accounts[account_].finished = true;
      account_ = -1;
    } else if (const auto reason = Reasons().find(text); reason != Reasons().end()) {
      LoggedRecord r;
      r.line = l.number;
      r.reason = reason->second;
      pending_ = r;
    } else if (StartsWith(text, kDumpStart) && EndsWith(text, kDumpStartEnd)) {
      const std::string_view file =
          text.substr(kDumpStart.size(), text.size() - kDumpStart.size() - kDumpStartEnd.size());
      year.dumps.push_back({std::string(file), l.number, {}, false});
      dump_ = static_cast<int>(year.dumps.size()) - 1;
      account_ = -1;
    } else if (dump_ >= 0 && text == "File " + year.dumps[dump_].file + " deleted") {
      year.dumps[dump_].deleted = true;
      dump_ = -1;
    } else if (dump_ >= 0) {
      // While a dump is open, each line not matched above is tried as a record; one such as
      // "Converting its contents in ASCII" fails and is passed over. The tests below are reached
      // only with no dump open.
      LoggedRecord r;
      r.line = l.number;
      if (ParseDumped(text, r)) year.dumps[dump_].records.push_back(r);
    } else if (StartsWith(text, kCrossReference)) {
      crossReferenced_ = Bracketed(text, kCrossReference);
    } else if (StartsWith(text, kCreatingRecord)) {
      year.addedAccounts.push_back(
          {crossReferenced_, std::string(text.substr(kCreatingRecord.size())), l.number});
    }
  }

 private:
  UpgradeLog& log_;
  // The account's and the dump's place in the year's lists (which grow, so no pointers); -1: none.
  int account_ = -1;
  // At most one of the two indexes is set, since opening an account or a dump clears the other.
  int dump_ = -1;
  std::optional<LoggedRecord> pending_;  // a reason line, whose detail line comes next
  std::string crossReferenced_;
};

}  // namespace

std::optional<LogLine> FindLine(const std::vector<LogLine>& lines, const std::string& text) {
  for (const LogLine& l : lines) {
    if (l.text == text) return l;
  }
  return std::nullopt;
}

// The pointer leads into `years`, so it holds only while the log lives and that list does not
// grow; null when no year has the name.
const LoggedYear* UpgradeLog::Year(const std::string& name) const {
  const LoggedYear* found = nullptr;
  for (const LoggedYear& y : years) {
    if (y.name == name) found = &y;  // the last part of a year counts, as its files show it
  }
  return found;
}

std::optional<LogLine> UpgradeLog::Find(const std::string& text) const {
  return FindLine(lines, text);
}

UpgradeLog ParseUpgradeLog(const std::string& bytes) {
  UpgradeLog log;
  log.found = true;
  size_t start = 0;
  int number = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    // The CR has to go before Display, which would turn it into a glyph and spoil the exact
    // comparisons.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    log.lines.push_back({++number, Display(line)});
    start = end + 1;
  }
  Parser parser(log);
  for (const LogLine& l : log.lines) parser.Line(l);
  return log;
}

UpgradeLog ReadUpgradeLog(const std::string& dataDir) {
  const std::string path = JoinPath(dataDir, "TB.LOG");
  ByteFile file;
  uint64_t size = 0;
  std::string bytes;
  UpgradeLog none;
  none.path = path;
  // A missing log is no error: `found` stays false and `problem` empty.
  if (!FileExists(path)) return none;
  if (file.Open(path, FileAccess::kReadOnly) != kOk || file.Size(size) != kOk) {
    none.problem = path + ": cannot be read";
    return none;
  }
  bytes.resize(size);
  size_t done = 0;
  while (done < size) {
    size_t got = 0;
    const size_t want = std::min<uint64_t>(size - done, 32768);
    // A read may bring less than asked, so the loop goes on from `done`. Stopping at zero bytes
    // keeps a file shorter than its reported size from looping forever.
    if (file.Read(bytes.data() + done, want, got) != kOk || got == 0) break;
    done += got;
  }
  (void)file.Close();  // read only
  // A partly read log is refused whole, since an account cut off in it would look unfinished.
  if (done < size) {
    none.problem = path + ": cannot be read to its end";
    return none;
  }
  UpgradeLog log = ParseUpgradeLog(bytes);
  log.path = path;
  return log;
}

}  // namespace tb::dump
