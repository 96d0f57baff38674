// The generated books as the records of the data files, version by version.
#pragma once

#include "data/accounts.h"
#include "data/bills.h"
#include "data/categories.h"
#include "data/inventory.h"
#include "data/phone.h"
#include "data/reminders.h"
#include "tools/tbgen/books.h"
#include "tools/tbgen/summaries.h"

namespace tb::gen {

// Records in the account's register and its balance after the last of them.
int64_t RegisterRecords(const FiscalYear& fy, uint8_t account);
int64_t ClosingBalance(const FiscalYear& fy, const Account& account);

AccountEntryV2 MakeAccountEntryV2(const FiscalYear& fy, const Account& account);
AccountV3 MakeAccountV3(const FiscalYear& fy, const Account& account);
RegisterEntryV2 MakeRegisterEntryV2(const Transaction& t);
RegisterEntryV3 MakeRegisterEntryV3(const Transaction& t);

CodeRecV2 MakeCodeRecV2(const Category& c);
CategoryRecV3 MakeCategoryRecV3(const Category& c, uint16_t useCount);
SummaryRecV2 MakeSummaryRecV2(const MonthSeries& series);
SummaryRecV3 MakeSummaryRecV3(const MonthSeries& series);

BillRecV2 MakeBillRecV2(const Bill& b);
BillRecV3 MakeBillRecV3(const Bill& b);

PhoneEntryRec MakePhoneEntryRec(const PhoneEntry& e);
PhoneLinesRec MakePhoneLinesRec(const PhoneEntry& e);

ReminderRecV2 MakeReminderRecV2(const Reminder& r);
ReminderRecV3 MakeReminderRecV3(const Reminder& r);

InventoryGroupRecV3 MakeInventoryGroupRecV3(const InventoryGroup& g);
InventoryItemRecV3 MakeInventoryItemRecV3(const InventoryItem& i);

}  // namespace tb::gen
