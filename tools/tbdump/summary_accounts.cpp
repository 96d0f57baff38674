/*
 * Reads a fiscal year's accounts and registers and adds up what each account and category holds.
 * ReadAccounts picks the readers by year.version. The account list has to be read before the
 * registers, because entries are matched against its map and a number missing there goes to
 * unlistedRegisters. Each transaction passes through Booking, which updates its account and the
 * shared category tallies together, so the two cover the same entries. A version other than 2, 3
 * or 4 adds nothing.
 */
#include "tools/tbdump/summary_accounts.h"

#include <cstring>
#include <map>
#include <type_traits>
#include <vector>

#include "data/accounts.h"
#include "data/bcd10.h"
#include "data/control_config.h"
#include "platform/join_path.h"
#include "tools/tbdump/text.h"

namespace tb::dump {

namespace {

constexpr int kV2ControlRecordLength = 65;
// Record 0 is the control record; the loop over accounts passes over records 1 to 3 as well.
constexpr int kV2FirstAccountRecord = 4;

std::string TypeName(int type) {
  switch (type) {
    case kOrdinaryAccount:
      return "ordinary";
    case kCreditCardAccount:
      return "credit card";
    case kLoanAccount:
      return "loan";
  }
  return "type " + std::to_string(type);
}

// Accounts by number; a later entry of the same number replaces an earlier one, as the
// converters take it.
using AccountMap = std::map<int, AccountSummary>;

// Balance and type come in ready-made because the versions store them differently: version 2 has a
// BCD balance, and version 4 numbers its types otherwise.
template <typename Entry>
AccountSummary FromEntry(const Entry& e, const Real6& balance, const std::string& type) {
  AccountSummary a;
  a.number = e.AccountNo;
  a.name = Display(e.AccountName.View());
  a.numberText = Display(e.NumberText.View());
  a.type = type;
  a.listedBalanceCents = Cents(balance);
  return a;
}

// A set flag hides the type, since version 4 keeps none for such an account and the same books
// must give the same summary.
template <typename Entry>
std::string TypeOfV2V3(const Entry& e) {
  return e.AccountFlag != 0 ? "flagged" : TypeName(e.AccountType);
}

// Number 0 is no account. The assignment replaces the whole entry, counts included, so the list
// must be complete before anything is booked.
void AddListed(AccountMap& accounts, AccountSummary a) {
  if (a.number != 0) accounts[a.number] = std::move(a);
}

// One transaction, of the account `a`, to the category (groupNo, itemNo).
struct Booking {
  AccountSummary& a;
  CategoryTallies& booked;

  // Call in register order, as the last call leaves its balance behind. Amounts of 10.00 and -2.50
  // booked to 12:3, with balances 110.00 and 107.50, give the account 2 transactions, a sum of 750
  // and a last balance of 10750; the tally of 12:3 also grows by 2 and 750.
  void Book(int groupNo, int itemNo, const Real6& amount, const Real6& balance) {
    const int64_t cents = Cents(amount);
    ++a.transactions;
    a.amountSumCents += cents;
    a.lastBalanceCents = Cents(balance);
    Tally& t = booked[{groupNo, itemNo}];
    ++t.transactions;
    t.amountSumCents += cents;
  }
};

// The registers of versions 2 and 3, one file per account: the listed accounts' and those of
// numbers the list does not hold.
template <typename RegisterEntry>
void ReadRegisterFiles(const std::string& dir, AccountMap& listed, YearSummary& year,
                       CategoryTallies& booked, Problems& problems) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int n = 1; n <= 255; ++n) {
    const std::string path = JoinPath(dir, RegisterFileName(static_cast<uint8_t>(n)));
    const auto it = listed.find(n);
    // Only an unlisted number without a file is passed over; for a listed one, ReadRecords is
    // called even when the file is missing.
    if (it == listed.end() && !FileExists(path)) continue;
    AccountSummary unlisted;
    unlisted.number = n;
    // Refers to the map's own entry or to the local one, so the bookings land in place; the local
    // one is moved to the year only after them.
    AccountSummary& a = it != listed.end() ? it->second : unlisted;
    std::vector<RegisterEntry> entries;
    ReadRecords(path, false, entries, problems);
    Booking booking{a, booked};
    for (const RegisterEntry& e : entries) {
      if constexpr (std::is_same_v<RegisterEntry, RegisterEntryV2>) {
        booking.Book(e.GroupNo, e.ItemNo, BcdToReal(e.Amount), BcdToReal(e.Balance));
      } else {
        booking.Book(e.GroupNo, e.ItemNo, e.Amount, e.Balance);
      }
    }
    if (it == listed.end()) year.unlistedRegisters.push_back(std::move(unlisted));
  }
}

PrinterSettingsSummary Printer(const ControlV2& control) {
  return {control.PrinterPort, Display(control.StartListingCodes.View()),
          control.PauseBetweenPages != 0, control.SupportFormfeed != 0};
}

void ReadV2(const std::string& dir, AccountMap& accounts, YearSummary& year, Problems& problems) {
  const std::string path = JoinPath(dir, "Control.Fil");
  std::vector<std::vector<uint8_t>> records;
  // On failure the map stays empty, and the caller still reads the register files, which then all
  // count as unlisted.
  if (!ReadRecordBytes(path, kV2ControlRecordLength, false, records, problems)) return;
  if (records.empty()) {
    problems.Add(path, "has no control record");
    return;
  }
  ControlV2 control;
  std::memcpy(&control, records[0].data(), sizeof control);
  year.printer = Printer(control);
  const size_t end = CountedEnd(path, control.RecordCount, records.size(), problems);
  // The records are indexed unchecked, so `end` must not exceed the number read.
  for (size_t r = kV2FirstAccountRecord; r < end; ++r) {
    AccountEntryV2 e;
    std::memcpy(&e, records[r].data(), sizeof e);
    AddListed(accounts, FromEntry(e, BcdToReal(e.Balance), TypeOfV2V3(e)));
  }
}

void ReadV3(const std::string& dir, AccountMap& accounts, Problems& problems) {
  std::vector<AccountV3> entries;
  ReadRecords(JoinPath(dir, kAccountsFileName), false, entries, problems);
  for (const AccountV3& e : entries) AddListed(accounts, FromEntry(e, e.Balance, TypeOfV2V3(e)));
}

// Version 4 stores the type one higher to leave 0 for flagged accounts: a stored 3 is named as
// type 2 of the older versions.
std::string TypeOfV4(const AccountV4& e) {
  return e.AccountTypeV4 == 0 ? "flagged" : TypeName(e.AccountTypeV4 - 1);
}

void ReadV4(const std::string& dir, AccountMap& accounts, YearSummary& year,
            CategoryTallies& booked, Problems& problems) {
  std::vector<AccountV4> entries;
  ReadRecords(JoinPath(dir, kAccountLogFileName), true, entries, problems);
  for (const AccountV4& e : entries) AddListed(accounts, FromEntry(e, e.Balance, TypeOfV4(e)));
  std::vector<RegisterEntryV4> records;
  ReadRecords(JoinPath(dir, kRegisterFileName), true, records, problems);
  // Kept apart from the listed accounts, so that these numbers neither join year.accounts nor
  // match as another entry's other side.
  AccountMap unlisted;
  for (const RegisterEntryV4& r : records) {
    auto it = accounts.find(r.AccountNo);
    if (it == accounts.end()) {
      // One file holds the entries of all accounts, so a number can come up again; try_emplace
      // then returns the account already begun with its sums intact.
      it = unlisted.try_emplace(r.AccountNo).first;
      it->second.number = r.AccountNo;
    }
    Booking{it->second, booked}.Book(r.GroupNo, r.ItemNo, r.Amount, r.Balance);
    // Only the count goes to the other side, not the amount. A 0 here matches nothing, as
    // AddListed keeps no account 0.
    if (auto other = accounts.find(r.CounterAccountNo); other != accounts.end()) {
      ++other->second.bookedFromOtherSide;
    }
  }
  for (auto& [number, a] : unlisted) year.unlistedRegisters.push_back(std::move(a));
}

}  // namespace

void ReadAccounts(const std::string& yearDir, YearSummary& year, CategoryTallies& booked,
                  Problems& problems) {
  AccountMap accounts;
  switch (year.version) {
    case 2:
      ReadV2(yearDir, accounts, year, problems);
      ReadRegisterFiles<RegisterEntryV2>(yearDir, accounts, year, booked, problems);
      break;
    case 3:
      ReadV3(yearDir, accounts, problems);
      ReadRegisterFiles<RegisterEntryV3>(yearDir, accounts, year, booked, problems);
      break;
    case 4:
      ReadV4(yearDir, accounts, year, booked, problems);
      break;
  }
  for (auto& [number, a] : accounts) year.accounts.push_back(std::move(a));
}

}  // namespace tb::dump
