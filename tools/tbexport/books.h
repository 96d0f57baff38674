// The books as tbexport writes them out: every account, register record, category, bill, phone
// entry, reminder and inventory item of an installation, the same for the same books in
// versions 2, 3 and 4 but for what the conversions change on purpose. Amounts are whole cents;
// texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/date_rec.h"
#include "tools/tbdump/summary.h"

namespace tb::exporter {

struct Account {
  int number = 0;
  std::string name;
  std::string numberText;
  std::string type;  // as tbdump --summary names it: "ordinary", "credit card", "loan", ...
  int64_t balanceCents = 0;
  int linkGroup = 0, linkItem = 0;  // the category item that stands for the account
  bool creditCard = false;          // its stored type is a credit-card account's, flag or not
  // False for a register of a number the account list does not hold (versions 2 and 3).
  bool listed = true;
};

// One register record. The other side of a transfer, card or loan payment is what version 4
// stores with it; in versions 2 and 3 it is found by pairing the two registers' records
// (pairing.h).
struct Transaction {
  int account = 0;
  DateRec date;
  std::string description;
  int groupNo = 0, itemNo = 0;
  int64_t amountCents = 0;   // as stored
  int64_t balanceCents = 0;  // the running balance stored with it
  int mark = 0, state = 0;   // EntryMark, EntryState
  int otherAccount = 0, otherGroup = 0, otherItem = 0, otherMark = 0, otherState = 0;
  // Versions 2 and 3: the receiving side of a transfer or payment that the paying side's record
  // books (its account number); version 4 keeps no such record. 0 otherwise.
  int bookedFrom = 0;
};

struct Year {
  std::string name;  // "1989"
  int version = 0;
  std::vector<Account> accounts;  // in ascending number
  std::vector<dump::CategorySummary> categories;
  std::vector<Transaction> transactions;  // account by account, each in register order
  std::vector<dump::BillSummary> bills;
};

struct Books {
  std::vector<Year> years;
  std::vector<dump::PhoneEntrySummary> phoneEntries;
  std::vector<dump::ReminderSummary> reminders;
  std::vector<dump::InventoryGroupSummary> inventory;
  std::vector<dump::InventoryItemSummary> inventoryWithoutGroup;
  // Each damaged or unreadable file, named with what of it was left out.
  std::vector<std::string> problems;
};

// The part of the books to export: empty lists take everything.
struct Selection {
  std::vector<int> years;
  std::vector<int> accounts;

  bool TakesYear(const std::string& name) const;
  bool TakesAccount(int number) const;
};

}  // namespace tb::exporter
