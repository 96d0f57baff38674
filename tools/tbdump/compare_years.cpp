// A fiscal year before and after: upgrade23 carries accounts, registers, categories and bills as
// they are; upgrade34 leaves out of Register.Fil exactly the transactions its log lists, adds to
// the account list the accounts its log names, and dumps into its log the registers of accounts
// the list lacks. Every other change is unexplained.
#include <map>
#include <set>
#include <utility>

#include "data/accounts.h"
#include "tools/tbdump/compare_parts.h"
#include "tools/tbdump/summary_text.h"

namespace tb::dump {

namespace {

using CategoryKey = std::pair<int, int>;
// What the log says left the registers, by group and item.
using Removed = std::map<CategoryKey, Tally>;

// AddedAccount expects exactly this blank number text in the list entry of an account that
// upgrade34 added.
const std::string kNumberTextOfAddedAccount(16, ' ');

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Only 1 takes the singular, so zero reads "0 transactions".
std::string Plural(int64_t n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Both sides of a "became" message come from here, so they can be compared word by word; the part
// about the other side appears only when its count is not zero.
std::string RegisterText(const AccountSummary& a) {
  std::string text = Plural(a.transactions, "transaction", "transactions") + ", their amounts " +
                     CentsText(a.amountSumCents) + ", last balance " +
                     (a.lastBalanceCents ? CentsText(*a.lastBalanceCents) : "none");
  if (a.bookedFromOtherSide != 0) {
    text += ", " + std::to_string(a.bookedFromOtherSide) + " booked from the other side";
  }
  return text;
}

std::string ReasonText(LeftOutReason reason, int64_t n) {
  switch (reason) {
    case LeftOutReason::kTransferIn:
      return Plural(n, "transfer received", "transfers received") +
             " left out of this register: booked once, from the paying account";
    case LeftOutReason::kCardPayment:
      return Plural(n, "card payment", "card payments") +
             " left out of the card's register: booked once, from the paying account";
    case LeftOutReason::kLoanPayment:
      return Plural(n, "loan payment", "loan payments") +
             " left out of the loan's register: booked once, from the paying account";
    case LeftOutReason::kUnknownCategory:
      return Plural(n, "transaction", "transactions") +
             " of a category the list lacks left out, listed in TB.LOG";
    case LeftOutReason::kNoOtherSide:
      return Plural(n, "transfer or payment", "transfers or payments") +
             " whose other side is not found left out, listed in TB.LOG";
  }
  return "";
}

// The three booked-once reasons share one kind and are told apart by ReasonText alone. A reason
// added to the enum lands in the default too unless it gets a case of its own.
ChangeKind ReasonKind(LeftOutReason reason) {
  switch (reason) {
    case LeftOutReason::kUnknownCategory:
      return ChangeKind::kUnknownCategory;
    case LeftOutReason::kNoOtherSide:
      return ChangeKind::kNoOtherSide;
    default:
      return ChangeKind::kBookedOnce;
  }
}

// For these reasons the paying account's record stays and stands for both sides, so Register
// raises the expected count of transactions booked from the other side.
bool BookedOnce(LeftOutReason reason) {
  return reason == LeftOutReason::kTransferIn || reason == LeftOutReason::kCardPayment ||
         reason == LeftOutReason::kLoanPayment;
}

// The first record of a category starts from a zero tally. A record without an amount lowers the
// count but adds 0 to the sum; the callers note the missing amount themselves and then report the
// register as unexplained.
void Remove(Removed& removed, const LoggedRecord& r) {
  Tally& t = removed[{r.groupNo, r.itemNo}];
  ++t.transactions;
  t.amountSumCents += r.amountCents.value_or(0);
}

// The log's account parts of a year, taken by name in the order the accounts were converted.
class LoggedAccounts {
 public:
  // Keeps pointers into the year's accounts, so the log must outlive this object. Without a year
  // the map stays empty and Next finds nothing.
  explicit LoggedAccounts(const LoggedYear* year) {
    if (year == nullptr) return;
    for (const LoggedAccount& a : year->accounts) byName_[a.name].push_back(&a);
  }
  // Hands out each part once: with two accounts named "Savings", the first call gets the first
  // part and the second call the second. Callers must therefore ask once for each account, in the
  // order of conversion; a further call returns null.
  const LoggedAccount* Next(const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end() || it->second.empty()) return nullptr;
    const LoggedAccount* a = it->second.front();
    it->second.erase(it->second.begin());
    return a;
  }

 private:
  std::map<std::string, std::vector<const LoggedAccount*>> byName_;
};

// Compares one year, for a single Run: Next uses up the log's parts and removed_ gathers what left
// the registers, so a second run would start from spent state.
class YearComparison {
 public:
  YearComparison(const YearSummary& before, const YearSummary& after, const UpgradeLog& log,
                 Differences& out)
      : b_(before), a_(after), out_(out), where_("fiscal year " + before.name) {
    // A year that went from 2 to 4 passed through upgrade34 as well, so it counts. From 2 to 3 the
    // log is not consulted and the registers must match exactly.
    converted34_ = before.version >= 2 && before.version <= 3 && after.version == 4;
    if (converted34_) {
      logged_ = log.Year(before.name);
      // A part that says the year was already converted does not tell what was left out, so it is
      // treated like a missing one and Run reports it.
      if (logged_ != nullptr && logged_->alreadyConverted) logged_ = nullptr;
    }
    // Must follow the choice of logged_ above; until then the member holds the empty default.
    accountsInLog_ = LoggedAccounts(logged_);
  }

  void Run() {
    if (!Versions()) return;
    // The comparison goes on without the log. Nothing is then expected to be left out, so missing
    // transactions are reported as unexplained as well.
    if (converted34_ && logged_ == nullptr) {
      out_.Unexplained(where_, "TB.LOG does not tell how this year was converted to version 4");
    }
    // Accounts must run before Categories, because it fills removed_, from which the expected
    // category tallies are worked out.
    Accounts();
    Categories();
    Bills();
  }

 private:
  // Returns whether the contents are worth comparing. From 2 to 4 is intended and the comparison
  // goes on; from 4 to 3, or from 0 to another version, is unexplained and ends it.
  bool Versions() {
    if (b_.version == a_.version) return true;
    if (b_.version == 0 || a_.version < b_.version) {
      out_.Unexplained(where_, "version " + std::to_string(b_.version) + " became version " +
                                   std::to_string(a_.version));
      return false;
    }
    out_.Intended(ChangeKind::kVersion, where_,
                  "converted from version " + std::to_string(b_.version) + " to version " +
                      std::to_string(a_.version));
    return true;
  }

  // Gives, for example, fiscal year 1989, account 2 "Savings"; an empty name leaves out the quoted
  // part.
  std::string AccountWhere(int number, const std::string& name) const {
    return where_ + ", account " + std::to_string(number) +
           (name.empty() ? "" : " " + Quoted(name));
  }

  // Pairs accounts by number across four lists, listed and unlisted, before and after. The set of
  // numbers is sorted, so accounts are handled, and their log parts taken, in ascending order;
  // that order decides which part goes to which of two accounts with the same name.
  void Accounts() {
    std::map<int, const AccountSummary*> listedBefore, unlistedBefore, listedAfter, unlistedAfter;
    std::set<int> numbers;
    const auto index = [&numbers](const std::vector<AccountSummary>& from,
                                  std::map<int, const AccountSummary*>& to) {
      for (const AccountSummary& a : from) {
        // If a list holds a number twice, the later entry stands.
        to[a.number] = &a;
        numbers.insert(a.number);
      }
    };
    index(b_.accounts, listedBefore);
    index(b_.unlistedRegisters, unlistedBefore);
    index(a_.accounts, listedAfter);
    index(a_.unlistedRegisters, unlistedAfter);
    const auto find = [](const std::map<int, const AccountSummary*>& in, int n) {
      const auto it = in.find(n);
      return it == in.end() ? nullptr : it->second;
    };
    for (int n : numbers) {
      const AccountSummary* before = find(listedBefore, n);
      const AccountSummary* unlisted = find(unlistedBefore, n);
      const AccountSummary* after = find(listedAfter, n);
      const AccountSummary* afterUnlisted = find(unlistedAfter, n);
      // The order of these branches matters: a number listed on both sides is compared as a listed
      // account even when an unlisted register bears it too.
      if (before != nullptr && after != nullptr) {
        ListedAccount(*before, *after);
      } else if (unlisted != nullptr && afterUnlisted != nullptr) {
        // No log part is passed, so a register that stays outside the list must be the same on
        // both sides.
        Register(AccountWhere(n, "") + " (not in the account list)", *unlisted, *afterUnlisted,
                 nullptr);
      } else if (unlisted != nullptr && after != nullptr) {
        AddedAccount(*unlisted, *after);
      } else if (unlisted != nullptr && afterUnlisted == nullptr && before == nullptr) {
        DumpedRegister(*unlisted);
      } else if (before != nullptr && afterUnlisted != nullptr) {
        // The lost list entry is one difference and the register is still compared, under the name
        // it had before, since the log files its part by that name.
        const std::string where = AccountWhere(n, before->name);
        out_.Unexplained(where, "is gone from the account list; its transactions are still there");
        Register(where, *before, *afterUnlisted,
                 converted34_ ? accountsInLog_.Next(before->name) : nullptr);
      } else {
        // The branches above take every pairing of a before with an after, so here at least one
        // side is null and Unmatched reports the other.
        Unmatched(n, before != nullptr ? before : unlisted,
                  after != nullptr ? after : afterUnlisted);
      }
    }
  }

  void Unmatched(int n, const AccountSummary* before, const AccountSummary* after) {
    if (before != nullptr && after == nullptr) {
      out_.Unexplained(AccountWhere(n, before->name), "is gone, with its " + RegisterText(*before),
                       before->transactions);
    } else if (after != nullptr && before == nullptr) {
      out_.Unexplained(AccountWhere(n, after->name), "appeared, with " + RegisterText(*after),
                       after->transactions);
    }
  }

  // The list entry as upgrade34 carries it: every field as it was.
  void ListEntry(const std::string& where, const AccountSummary& b, const AccountSummary& a) {
    // Each field that differs gives an unexplained difference of its own, so one entry can give up
    // to four.
    const auto field = [&](const std::string& name, const std::string& was, const std::string& is) {
      if (was != is) out_.Unexplained(where, name + " " + Quoted(was) + " became " + Quoted(is));
    };
    field("its name", b.name, a.name);
    field("its number", b.numberText, a.numberText);
    field("its type", b.type, a.type);
    field("its balance in the list", CentsText(b.listedBalanceCents),
          CentsText(a.listedBalanceCents));
  }

  void ListedAccount(const AccountSummary& b, const AccountSummary& a) {
    const std::string where = AccountWhere(b.number, b.name);
    ListEntry(where, b, a);
    // The log part is looked up by the name before, even if ListEntry has just found the name
    // changed.
    Register(where, b, a, converted34_ ? accountsInLog_.Next(b.name) : nullptr);
  }

  // The register after is the one before but the transactions the log lists as left out of it.
  void Register(const std::string& where, const AccountSummary& b, const AccountSummary& a,
                const LoggedAccount* logged) {
    // Works the expected register down from the one before. With 10 transactions summing to 50000
    // cents and one received transfer of 2500 logged as left out, it expects 9 transactions, 47500
    // cents and one more booked from the other side. Without a log part it expects no change.
    AccountSummary expected = b;
    bool amountsKnown = true, lastLeftOut = false;
    std::map<LeftOutReason, std::vector<const LoggedRecord*>> byReason;
    if (logged != nullptr) {
      for (const LoggedRecord& r : logged->leftOut) {
        --expected.transactions;
        amountsKnown = amountsKnown && r.amountCents.has_value();
        expected.amountSumCents -= r.amountCents.value_or(0);
        if (BookedOnce(r.reason)) ++expected.bookedFromOtherSide;
        // Record numbers count from 1, so the one equal to the old number of transactions is the
        // last record.
        lastLeftOut = lastLeftOut || r.recordNo == b.transactions;
        byReason[r.reason].push_back(&r);
        Remove(removed_, r);  // the categories lose them whatever the register shows
      }
    }
    // The log part gives amounts but no balance for the new last record, so the balance found
    // after is accepted as it is. If no transaction should remain, it must be none.
    if (lastLeftOut) {  // the last balance is then that of the last record kept
      expected.lastBalanceCents = expected.transactions == 0 ? std::nullopt : a.lastBalanceCents;
    }
    // With no log part there is no reading to finish, so this counts as finished.
    const bool finished = logged == nullptr || logged->finished;
    const bool same = expected.transactions == a.transactions &&
                      expected.amountSumCents == a.amountSumCents &&
                      expected.bookedFromOtherSide == a.bookedFromOtherSide &&
                      expected.lastBalanceCents == a.lastBalanceCents;
    // Equal figures are not enough: an amount the log does not show, or a register not read to its
    // end, makes the whole change unexplained, and no reason is then reported as intended.
    if (!same || !amountsKnown || !finished) {
      std::string what = RegisterText(b) + " became " + RegisterText(a);
      if (logged != nullptr) {
        what += "; TB.LOG lists " +
                Plural(int64_t(logged->leftOut.size()), "transaction", "transactions") +
                " left out" +
                (amountsKnown
                     ? ", their amounts " + CentsText(b.amountSumCents - expected.amountSumCents)
                     : ", an amount it does not show") +
                (finished ? "" : ", and not that the register was read to its end");
      }
      // Counts at least 1, since a sum or balance can change while the number of transactions
      // stays the same.
      out_.Unexplained(where, what,
                       std::max<int64_t>(1, std::abs(b.transactions - a.transactions)));
      return;
    }
    // Gives one intended difference for each reason, quoting the log line of its first record:
    // three transfers and one card payment make two differences, with counts 3 and 1.
    for (const auto& [reason, records] : byReason) {
      const int64_t n = static_cast<int64_t>(records.size());
      out_.Intended(ReasonKind(reason), where, ReasonText(reason, n), n,
                    LogLine{records.front()->line, LineText(records.front()->line)});
    }
  }

  // Reads logged_ without a check, so call it only with a line taken from that year's log part, as
  // the callers here do. A number not among the year's lines gives an empty text.
  std::string LineText(int line) const {
    for (const LogLine& l : logged_->lines) {
      if (l.number == line) return l.text;
    }
    return "";
  }

  // The log names an added account's register by file, so the number is turned into that file name
  // before the search. Null means no log part or no such entry.
  const LoggedAddedAccount* Added(int n) const {
    if (logged_ == nullptr) return nullptr;
    const std::string file = RegisterFileName(static_cast<uint8_t>(n));
    for (const LoggedAddedAccount& added : logged_->addedAccounts) {
      if (added.file == file) return &added;
    }
    return nullptr;
  }

  // The type upgrade34 gives an account it adds for a category item that names it.
  std::string AddedType(int n) const {
    // Relies on the list order: an entry with item 0 opens its group and sets the kind for the
    // items after it. If a group of kind 2 holds the item that names account 7, that account is a
    // "credit card"; kind 4 gives "loan", and other kinds "ordinary".
    int groupKind = 0;
    for (const CategorySummary& c : b_.categories) {
      if (c.itemNo == 0) groupKind = c.kind;
      if (c.itemNo != 0 && c.accountNo == n) break;
    }
    return groupKind == 2 ? "credit card" : groupKind == 4 ? "loan" : "ordinary";
  }

  // A register the list lacked, whose account upgrade34 added to the list for the category item
  // that names it.
  void AddedAccount(const AccountSummary& b, const AccountSummary& a) {
    // The name comes from the entry after, because the register had no list entry before.
    const std::string where = AccountWhere(b.number, a.name);
    const LoggedAddedAccount* added = converted34_ ? Added(b.number) : nullptr;
    // Intended only if the log names this file with this name and the entry is as upgrade34 makes
    // it: blank number text, zero balance and the type of the group. Otherwise the account is
    // reported once and its register is not compared.
    if (added == nullptr || added->name != a.name || a.numberText != kNumberTextOfAddedAccount ||
        a.listedBalanceCents != 0 || a.type != AddedType(b.number)) {
      out_.Unexplained(where, "the account list gained this account (" + a.type +
                                  ") for a register it lacked, which TB.LOG does not tell");
      return;
    }
    out_.Intended(ChangeKind::kAddedAccount, where,
                  "added to the account list (" + a.type +
                      ") for its register, which the list lacked and a category item names",
                  1, LogLine{added->line, LineText(added->line)});
    // The added account has a log part of its own under its new name, so its register may lose
    // transactions like those of other accounts.
    Register(where, b, a, accountsInLog_.Next(a.name));
  }

  const LoggedDump* Dump(int n) const {
    if (logged_ == nullptr) return nullptr;
    const std::string file = RegisterFileName(static_cast<uint8_t>(n));
    for (const LoggedDump& d : logged_->dumps) {
      if (d.file == file) return &d;
    }
    return nullptr;
  }

  // A register the list lacks, which upgrade34 writes into its log record by record and deletes.
  void DumpedRegister(const AccountSummary& b) {
    const std::string where = AccountWhere(b.number, "") + " (not in the account list)";
    const LoggedDump* dump = converted34_ ? Dump(b.number) : nullptr;
    int64_t sum = 0;
    bool amountsKnown = true;
    if (dump != nullptr) {
      for (const LoggedRecord& r : dump->records) {
        amountsKnown = amountsKnown && r.amountCents.has_value();
        sum += r.amountCents.value_or(0);
        Remove(removed_, r);  // the categories lose them whatever the register showed
      }
    }
    if (dump == nullptr || !dump->deleted || !amountsKnown ||
        int64_t(dump->records.size()) != b.transactions || sum != b.amountSumCents) {
      out_.Unexplained(where, "its register is gone, with its " + RegisterText(b),
                       std::max<int64_t>(1, b.transactions));
      return;
    }
    // A register without transactions still counts as one change.
    out_.Intended(ChangeKind::kDumpedRegister, where,
                  "its register, of an account the list lacks, written into TB.LOG (" +
                      Plural(b.transactions, "transaction", "transactions") + ") and deleted",
                  std::max<int64_t>(1, b.transactions), LogLine{dump->line, LineText(dump->line)});
  }

  std::string CategoryWhere(int group, int item, const std::string& name) const {
    return where_ + ", category " + std::to_string(group) + ":" + std::to_string(item) +
           (name.empty() ? "" : " " + Quoted(name));
  }

  // What is booked to a category after: what was before, less what left the registers.
  void Booked(const std::string& where, CategoryKey key, const Tally& b, const Tally& a) {
    Tally expected = b;
    const auto removed = removed_.find(key);
    if (removed != removed_.end()) {
      expected.transactions -= removed->second.transactions;
      expected.amountSumCents -= removed->second.amountSumCents;
    }
    const auto text = [](const Tally& t) {
      return Plural(t.transactions, "transaction", "transactions") + ", their amounts " +
             CentsText(t.amountSumCents);
    };
    if (expected != a) {
      out_.Unexplained(where, text(b) + " booked to it became " + text(a),
                       std::max<int64_t>(1, std::abs(b.transactions - a.transactions)));
    } else if (b != a) {
      const int64_t n = b.transactions - a.transactions;
      out_.Intended(ChangeKind::kCategoryTally, where,
                    Plural(n, "transaction", "transactions") +
                        " fewer booked to it: those left out of the registers above",
                    n);
    }
  }

  void Categories() {
    std::map<CategoryKey, const CategorySummary*> before, after;
    for (const CategorySummary& c : b_.categories) before[{c.groupNo, c.itemNo}] = &c;
    for (const CategorySummary& c : a_.categories) after[{c.groupNo, c.itemNo}] = &c;
    for (const auto& [key, b] : before) {
      const auto it = after.find(key);
      const std::string where = CategoryWhere(key.first, key.second, b->name);
      if (it == after.end()) {
        out_.Unexplained(where, "is gone from the category list");
        continue;
      }
      const CategorySummary& a = *it->second;
      // A change of name, kind or account gives one difference with the new values; the tally is
      // still checked below, apart from it.
      if (a.name != b->name || a.kind != b->kind || a.accountNo != b->accountNo) {
        out_.Unexplained(where, "became " + Quoted(a.name) + ", kind " + std::to_string(a.kind) +
                                    ", account " + std::to_string(a.accountNo));
      }
      Booked(where, key, b->booked, a.booked);
    }
    // The first loop walked the keys before, so this one looks only for keys found after alone.
    for (const auto& [key, a] : after) {
      if (!before.count(key)) {
        out_.Unexplained(CategoryWhere(key.first, key.second, a->name),
                         "is new in the category list");
      }
    }
    UnlistedCategories();
  }

  void UnlistedCategories() {
    std::map<CategoryKey, Tally> before, after;
    for (const UnlistedCategory& u : b_.unlistedCategories)
      before[{u.groupNo, u.itemNo}] = u.booked;
    for (const UnlistedCategory& u : a_.unlistedCategories) after[{u.groupNo, u.itemNo}] = u.booked;
    // The union of both sides is needed, since a category can vanish when all its transactions
    // were left out, or turn up only after.
    std::set<CategoryKey> keys;
    for (const auto& [key, t] : before) keys.insert(key);
    for (const auto& [key, t] : after) keys.insert(key);
    for (const CategoryKey& key : keys) {
      // Group 0 stands for transactions with no category, so it is not described as missing from
      // the list.
      const std::string where =
          key.first == 0 ? where_ + ", no category"
                         : CategoryWhere(key.first, key.second, "") + " (not in the category list)";
      // Indexing makes a zero tally for a side that lacks the key. Two transactions before, both
      // removed, are thus expected to leave zero and count as intended.
      Booked(where, key, before[key], after[key]);
    }
  }

  // No difference in bills is intended, so any change is reported, in a single difference.
  void Bills() {
    if (b_.bills == a_.bills) return;
    size_t differing = 0;
    // Bills are paired by position. If the last of 3 goes, none differs and the count is 1; if the
    // first of 3 distinct bills goes, both pairs differ and the count is 2 + 1 = 3.
    for (size_t i = 0; i < std::min(b_.bills.size(), a_.bills.size()); ++i) {
      if (b_.bills[i] != a_.bills[i]) ++differing;
    }
    out_.Unexplained(where_ + ", bills",
                     Plural(int64_t(b_.bills.size()), "bill", "bills") + " became " +
                         std::to_string(a_.bills.size()) + ", " + std::to_string(differing) +
                         " of them changed",
                     int64_t(differing + (std::max(b_.bills.size(), a_.bills.size()) -
                                          std::min(b_.bills.size(), a_.bills.size()))));
  }

  // The summaries, the log and the list of differences are held by reference or pointer, so they
  // must outlive this object.
  const YearSummary& b_;
  const YearSummary& a_;
  Differences& out_;
  std::string where_;
  bool converted34_ = false;
  const LoggedYear* logged_ = nullptr;
  LoggedAccounts accountsInLog_{nullptr};
  // Filled by Register and DumpedRegister, then read by Booked for listed and unlisted categories
  // alike.
  Removed removed_;
};

}  // namespace

// Builds a fresh comparison for each call, so no log part or removed tally carries over from one
// year to the next.
void CompareYear(const YearSummary& before, const YearSummary& after, const UpgradeLog& log,
                 Differences& out) {
  YearComparison(before, after, log, out).Run();
}

}  // namespace tb::dump
