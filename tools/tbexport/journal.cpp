#include "tools/tbexport/journal.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "tools/tbexport/journal_names.h"
#include "tools/tbexport/sides.h"
#include "tools/tbexport/tables.h"

namespace tb::exporter {

namespace {

constexpr int kClearedMark = '*';
constexpr size_t kAmountColumn = 60;

struct Posting {
  std::string account;
  int64_t cents = 0;
  bool cleared = false;
};

struct Entry {
  DateRec date;
  std::string payee;
  std::string code;
  std::vector<Posting> postings;
};

// A payee on the transaction's line: ";" would start a comment there.
std::string PayeeText(std::string text) {
  std::replace(text.begin(), text.end(), ';', ',');
  return text;
}

std::string EntryText(const Entry& e) {
  const bool allCleared =
      std::all_of(e.postings.begin(), e.postings.end(), [](const Posting& p) { return p.cleared; });
  std::string out = IsoDateText(e.date);
  if (allCleared) out += " *";
  // Without a code, a payee that starts as a code or a mark would be read as one.
  const bool needsCode =
      !e.payee.empty() && std::string_view("(*!").find(e.payee[0]) != std::string_view::npos;
  if (!e.code.empty() || needsCode) out += " (" + e.code + ")";
  out += " " + PayeeText(e.payee) + "\n";
  for (const Posting& p : e.postings) {
    std::string line = "    ";
    if (p.cleared && !allCleared) line += "* ";
    line += p.account;
    const std::string amount = MoneyText(p.cents);
    const size_t width = line.size() + 2 + amount.size();
    line += std::string(width < kAmountColumn ? kAmountColumn - width + 2 : 2, ' ') + amount;
    out += line + "\n";
  }
  return out + "\n";
}

// Orders dates by year, month and day (the weekday left out).
int64_t DayNumber(const DateRec& date) {
  return (int64_t{date.Year} * 256 + date.Month) * 256 + date.Day;
}

// The first day of the year a fiscal-year directory's name gives, or of its first record.
DateRec YearStart(const Year& y) {
  DateRec date;
  const auto digit = [](unsigned char c) { return std::isdigit(c) != 0; };
  if (y.name.size() == 4 && std::all_of(y.name.begin(), y.name.end(), digit)) {
    date.Year = static_cast<int16_t>(std::stoi(y.name));
  } else if (!y.transactions.empty()) {
    date.Year = y.transactions.front().date.Year;
  }
  date.Month = 1;
  date.Day = 1;
  return date;
}

class YearJournal {
 public:
  YearJournal(const Year& year, const Selection& selection, const JournalNames& names)
      : year_(year), index_(year), selection_(selection), names_(names) {}

  // The year's record entries; `problems` names what is left out.
  std::vector<Entry> Records(std::vector<std::string>& problems) {
    std::vector<Entry> entries;
    for (const Transaction& t : year_.transactions) {
      if (t.bookedFrom != 0) continue;  // its paying side's entry books it
      if (!selection_.TakesAccount(t.account) &&
          !(t.otherAccount != 0 && selection_.TakesAccount(t.otherAccount))) {
        continue;
      }
      if (!IsCalendarDate(t.date)) {
        problems.push_back(year_.name + ": a record of account " + std::to_string(t.account) +
                           " dated " + IsoDateText(t.date) +
                           ", which is no calendar date, is left out of the journal");
        continue;
      }
      entries.push_back(FromRecord(t));
    }
    return entries;
  }

  // One entry per account the selection takes, dated the year's start, that brings the journal's
  // balance from `carried` (the end of the years before) to the year's opening balance.
  std::vector<Entry> Openings(std::map<int, int64_t>& carried) const {
    std::vector<Entry> entries;
    for (const Account& a : year_.accounts) {
      if (!selection_.TakesAccount(a.number)) continue;
      const auto done = booked_.find(a.number);
      const int64_t opening = a.balanceCents - (done == booked_.end() ? 0 : done->second);
      const int64_t change = opening - carried[a.number];
      carried[a.number] = a.balanceCents;
      Entry e;
      e.date = YearStart(year_);
      e.payee = "Opening balance " + year_.name + ": " + MoneyText(opening);
      e.postings = {{names_.Account(a.number), change, false},
                    {std::string(kOpeningAccount), -change, false}};
      entries.push_back(std::move(e));
    }
    return entries;
  }

 private:
  Entry FromRecord(const Transaction& t) {
    Entry e;
    e.date = t.date;
    e.payee = t.description;
    e.code = ChequeNumber(t.description);
    const Side side = t.otherAccount != 0 ? Side::kPaying : SideOf(t, index_);
    const int64_t effect = Effect(t, side);
    const bool cleared = t.mark == kClearedMark;
    e.postings.push_back({names_.Account(t.account), effect, cleared});
    booked_[t.account] += effect;
    if (t.otherAccount != 0) {
      e.postings.push_back({names_.Account(t.otherAccount), -effect, t.otherMark == kClearedMark});
      booked_[t.otherAccount] -= effect;
    } else if (side != Side::kPlain) {
      e.postings.push_back({std::string(kNoOtherSideAccount), -effect, cleared});
    } else {
      e.postings.push_back({names_.Category(t.groupNo, t.itemNo), -effect, cleared});
    }
    return e;
  }

  const Year& year_;
  const YearIndex index_;
  const Selection& selection_;
  const JournalNames& names_;
  std::map<int, int64_t> booked_;  // what the year's entries did to each account
};

}  // namespace

std::string JournalText(const Books& books, const Selection& selection,
                        std::vector<std::string>& problems) {
  const JournalNames names(books);
  std::string out = "; The books of a Tallybooks installation, written by tbexport.\n\n";
  std::map<int, int64_t> carried;
  for (const Year& y : books.years) {
    YearJournal journal(y, selection, names);
    std::vector<Entry> records = journal.Records(problems);
    std::stable_sort(records.begin(), records.end(), [](const Entry& a, const Entry& b) {
      return DayNumber(a.date) < DayNumber(b.date);
    });
    out += "; Fiscal year " + y.name + "\n\n";
    for (const Entry& e : journal.Openings(carried)) out += EntryText(e);
    for (const Entry& e : records) out += EntryText(e);
  }
  return out;
}

}  // namespace tb::exporter
