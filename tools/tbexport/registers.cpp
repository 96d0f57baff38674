/*
 * Reads one year's account list into a map keyed by number and its register records into
 * `year.transactions`, turning each version's layout into the common Account and Transaction with
 * money in cents. The list comes before the registers, because in versions 2 and 3 it decides
 * which register files are opened without a check that they exist. Accounts met only in records
 * are added last. The map then empties into `year.accounts` in ascending number order, which
 * pairing relies on when it takes the first account that fits.
 */
#include "tools/tbexport/registers.h"

#include <cstring>
#include <map>
#include <type_traits>
#include <vector>

#include "data/accounts.h"
#include "data/bcd10.h"
#include "data/control_config.h"
#include "platform/join_path.h"
#include "tools/tbdump/account_type.h"
#include "tools/tbdump/text.h"

namespace tb::exporter {

namespace {

using dump::Cents;
using dump::Display;

constexpr int kV2ControlRecordLength = 65;
constexpr int kV2FirstAccountRecord = 4;

using AccountMap = std::map<int, Account>;

Real6 BalanceOf(const AccountEntryV2& e) { return BcdToReal(e.Balance); }
Real6 BalanceOf(const AccountV3& e) { return e.Balance; }
Real6 BalanceOf(const AccountV4& e) { return e.Balance; }

template <typename Entry>
void AddListed(AccountMap& accounts, const Entry& e) {
  if (e.AccountNo == 0) return;
  Account a;
  a.number = e.AccountNo;
  a.name = Display(e.AccountName.View());
  a.numberText = Display(e.NumberText.View());
  a.type = dump::AccountTypeOf(e);
  a.balanceCents = Cents(BalanceOf(e));
  a.linkGroup = e.LinkGroupNo;
  a.linkItem = e.LinkItemNo;
  // Version 4 stores the card type one higher than versions 2 and 3 do, so the constant is shifted
  // for it.
  if constexpr (std::is_same_v<Entry, AccountV4>) {
    a.creditCard = e.AccountTypeV4 == kCreditCardAccount + 1;
  } else {
    a.creditCard = e.AccountType == kCreditCardAccount;
  }
  // Indexing overwrites an earlier entry of the same number; try_emplace would keep it instead.
  accounts[a.number] = std::move(a);
}

template <typename Entry>
Transaction FromEntry(int account, const Entry& e) {
  Transaction t;
  t.account = account;
  t.date = e.EntryDate;
  t.description = Display(e.Description.View());
  t.groupNo = e.GroupNo;
  t.itemNo = e.ItemNo;
  // Version 2 holds amounts as BCD, which must become a Real6 before Cents can take them.
  if constexpr (std::is_same_v<Entry, RegisterEntryV2>) {
    t.amountCents = Cents(BcdToReal(e.Amount));
    t.balanceCents = Cents(BcdToReal(e.Balance));
  } else {
    t.amountCents = Cents(e.Amount);
    t.balanceCents = Cents(e.Balance);
  }
  t.mark = e.EntryMark;
  t.state = e.EntryState;
  // Only a version-4 record names its other side itself. For versions 2 and 3 these fields keep
  // their defaults until PairTransfers fills them.
  if constexpr (std::is_same_v<Entry, RegisterEntryV4>) {
    t.otherAccount = e.CounterAccountNo;
    t.otherGroup = e.CounterGroupNo;
    t.otherItem = e.CounterItemNo;
    t.otherMark = e.CounterMark;
    t.otherState = e.CounterState;
  }
  return t;
}

void ReadListV2(const std::string& dir, AccountMap& accounts, dump::Problems& problems) {
  const std::string path = JoinPath(dir, "Control.Fil");
  std::vector<std::vector<uint8_t>> records;
  if (!dump::ReadRecordBytes(path, kV2ControlRecordLength, false, records, problems)) return;
  if (records.empty()) {
    problems.Add(path, "has no control record: no account is exported");
    return;
  }
  ControlV2 control;
  // Both structs copied out of these records must fit in kV2ControlRecordLength bytes, or the copy
  // would read past the record.
  std::memcpy(&control, records[0].data(), sizeof control);
  const size_t end = dump::CountedEnd(path, control.RecordCount, records.size(), problems);
  // Records count from 0, the control record, so the accounts start at the fifth. An `end` of 6
  // reads records 4 and 5; an `end` of 4 or less reads none.
  for (size_t r = kV2FirstAccountRecord; r < end; ++r) {
    AccountEntryV2 e;
    std::memcpy(&e, records[r].data(), sizeof e);
    AddListed(accounts, e);
  }
}

// Versions 2 and 3 keep one register file per account.
template <typename RegisterEntry>
void ReadRegisterFiles(const std::string& dir, AccountMap& accounts, Year& year,
                       dump::Problems& problems) {
  // `n` is an int because a uint8_t could never exceed 255 and the loop would not end.
  for (int n = 1; n <= 255; ++n) {
    const std::string path = JoinPath(dir, RegisterFileName(static_cast<uint8_t>(n)));
    const bool listed = accounts.count(n) != 0;
    // A listed account's file is opened even if it is missing, which leaves that case to
    // ReadRecords; an unlisted number counts only when its file exists.
    if (!listed && !dump::FileExists(path)) continue;
    std::vector<RegisterEntry> entries;
    dump::ReadRecords(path, false, entries, problems);
    for (const RegisterEntry& e : entries) year.transactions.push_back(FromEntry(n, e));
  }
}

void ReadV4(const std::string& dir, AccountMap& accounts, Year& year, dump::Problems& problems) {
  std::vector<AccountV4> entries;
  dump::ReadRecords(JoinPath(dir, kAccountLogFileName), true, entries, problems);
  for (const AccountV4& e : entries) AddListed(accounts, e);
  std::vector<RegisterEntryV4> records;
  dump::ReadRecords(JoinPath(dir, kRegisterFileName), true, records, problems);
  // One file holds the records of all accounts, so each record supplies its own account number.
  for (const RegisterEntryV4& r : records) year.transactions.push_back(FromEntry(r.AccountNo, r));
}

// A register without a list entry has no listed balance: its balance is the running balance
// after its last record.
void AddUnlisted(AccountMap& accounts, const Year& year) {
  for (const Transaction& t : year.transactions) {
    auto [it, added] = accounts.try_emplace(t.account);
    if (added) {
      it->second.number = t.account;
      it->second.listed = false;
    }
    // Overwritten at each record, so the last one in reading order stays: running balances of 100,
    // 250 and 180 cents leave 180. A listed account keeps the balance from its list entry. An
    // unlisted register without records yields no account at all.
    if (!it->second.listed) it->second.balanceCents = t.balanceCents;
  }
}

}  // namespace

void ReadRegisters(const std::string& yearDir, Year& year, dump::Problems& problems) {
  AccountMap accounts;
  // A year of another version matches no case and ends up without accounts and transactions.
  switch (year.version) {
    case 2:
      ReadListV2(yearDir, accounts, problems);
      ReadRegisterFiles<RegisterEntryV2>(yearDir, accounts, year, problems);
      break;
    case 3: {
      std::vector<AccountV3> entries;
      dump::ReadRecords(JoinPath(yearDir, kAccountsFileName), false, entries, problems);
      for (const AccountV3& e : entries) AddListed(accounts, e);
      ReadRegisterFiles<RegisterEntryV3>(yearDir, accounts, year, problems);
      break;
    }
    case 4:
      ReadV4(yearDir, accounts, year, problems);
      break;
  }
  AddUnlisted(accounts, year);
  for (auto& [number, a] : accounts) year.accounts.push_back(std::move(a));
}

}  // namespace tb::exporter
