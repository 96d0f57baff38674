/*
 * Turns the generated books into records of the data files, without writing anything or changing
 * the books. The Fill templates set the fields that both versions share, which works because the
 * field names match. The Make functions add what differs, above all money: CentsToBcd10 for
 * version 2, CentsToReal6 for version 3. Account records need finished registers, as their counts
 * and balances are read from them.
 */
#include "tools/tbgen/records.h"

#include <algorithm>
#include <cstring>

#include "tools/tbgen/encode.h"

namespace tb::gen {

namespace {

// Stops at the ends of the 16-bit range where a plain cast would wrap: 40000 gives 32767, not
// -25536.
int16_t Clamp16(int64_t value) {
  return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

// The fields the account list of versions 2 and 3 share.
template <typename Entry>
void FillAccount(Entry& e, const FiscalYear& fy, const Account& a) {
  e.AccountName.Assign(a.name);
  e.NumberText.Assign(a.numberText);
  e.AccountNo = a.number;
  e.LinkGroupNo = a.linkGroup;
  e.LinkItemNo = a.linkItem;
  const int64_t count = RegisterRecords(fy, a.number);
  // The account named by overCountedAccount claims 10 records more than its register has, say 130
  // for 120. The view fields below use the true count.
  e.EntryCount = Clamp16(count + (a.number == fy.overCountedAccount ? 10 : 0));
  e.AccountType = a.type;
  e.AccountFlag = a.flag;
  e.CarriedWord = a.carriedWord;
  // Indexes from 0: 120 records give ViewLast 119 and ViewFirst 105, which spans the last 15. With
  // 15 records or fewer ViewFirst is 0, and an empty register gives 0 for both.
  e.ViewLast = Clamp16(std::max<int64_t>(count - 1, 0));
  e.ViewFirst = Clamp16(std::max<int64_t>(count - 15, 0));
  e.ViewCurrent = e.ViewLast;
  e.AccountOption = a.option;
}

template <typename Entry>
void FillRegisterEntry(Entry& e, const Transaction& t) {
  e.EntryDate = t.date;
  e.Description.Assign(t.description);
  e.GroupNo = t.groupNo;
  e.ItemNo = t.itemNo;
  e.EntryMark = t.mark;
  e.EntryState = t.state;
}

template <typename Rec>
void FillBill(Rec& r, const Bill& b) {
  r.Description.Assign(b.description);
  r.BillCodeA = b.codeA;
  r.BillCodeB = b.codeB;
  r.DueDate = b.dueDate;
  r.PayByDate = b.payByDate;
  r.BillCodeC = b.codeC;
  r.BillCodeD = b.codeD;
}

template <typename Rec>
void FillReminder(Rec& r, const Reminder& m) {
  // The blocks are raw bytes, so each date is copied in at the start of its block.
  std::memcpy(r.FirstBlock.data(), &m.first, sizeof(DateRec));
  std::memcpy(r.SecondBlock.data(), &m.second, sizeof(DateRec));
  r.FirstSetting = m.firstSetting;
  r.SecondSetting = m.secondSetting;
  r.ReminderText.Assign(m.text);
}

}  // namespace

// An account without a register counts as 0. missingRegisters is not looked at, so a register
// named there still counts here, unlike in main's Summary.
int64_t RegisterRecords(const FiscalYear& fy, uint8_t account) {
  auto it = fy.registers.find(account);
  return it == fy.registers.end() ? 0 : static_cast<int64_t>(it->second.size());
}

// Opening books the opening amount as a record and FinishRegisters adds up from 0, so the last
// balance already includes it: 500.00 opened and 42.00 spent gives 45800. Adding openingCents
// again would count it twice; it serves only when there are no records.
int64_t ClosingBalance(const FiscalYear& fy, const Account& account) {
  auto it = fy.registers.find(account.number);
  if (it == fy.registers.end() || it->second.empty()) return account.openingCents;
  return it->second.back().balanceCents;
}

AccountEntryV2 MakeAccountEntryV2(const FiscalYear& fy, const Account& account) {
  AccountEntryV2 e;
  FillAccount(e, fy, account);
  e.Balance = CentsToBcd10(ClosingBalance(fy, account));
  return e;
}

AccountV3 MakeAccountV3(const FiscalYear& fy, const Account& account) {
  AccountV3 e;
  FillAccount(e, fy, account);
  e.Balance = CentsToReal6(ClosingBalance(fy, account));
  return e;
}

// effectCents is not stored: for the paying side of a 50.00 transfer out of 200.00, Amount is
// 50.00 and Balance 150.00.
RegisterEntryV2 MakeRegisterEntryV2(const Transaction& t) {
  RegisterEntryV2 e;
  FillRegisterEntry(e, t);
  e.Amount = CentsToBcd10(t.amountCents);
  e.Balance = CentsToBcd10(t.balanceCents);
  return e;
}

RegisterEntryV3 MakeRegisterEntryV3(const Transaction& t) {
  RegisterEntryV3 e;
  FillRegisterEntry(e, t);
  e.Amount = CentsToReal6(t.amountCents);
  e.Balance = CentsToReal6(t.balanceCents);
  return e;
}

CodeRecV2 MakeCodeRecV2(const Category& c) {
  CodeRecV2 r;
  r.GroupNo = c.groupNo;
  r.Name.Assign(c.name);
  // Only the fields of the chosen kind are set; the others keep what a new record starts with.
  if (c.IsGroup()) {
    r.Kind = kCodeGroup;
    r.GroupType = c.type;
    r.ItemCount = c.itemCount;
  } else {
    r.Kind = kCodeItem;
    r.ItemNo = c.itemNo;
    r.ItemType = c.type;
    r.AccountNo = c.accountNo;
  }
  return r;
}

CategoryRecV3 MakeCategoryRecV3(const Category& c, uint16_t useCount) {
  CategoryRecV3 r;
  r.ItemNo = c.itemNo;
  r.GroupNo = c.groupNo;
  r.Name.Assign(c.name);
  if (c.IsGroup()) {
    r.GroupType = c.type;
    r.ItemCount = c.itemCount;
  } else {
    r.ItemType = c.type;
    r.AccountNo = c.accountNo;
  }
  r.UseCount = useCount;
  return r;
}

SummaryRecV2 MakeSummaryRecV2(const MonthSeries& series) {
  SummaryRecV2 r;
  for (size_t m = 0; m < 12; ++m) {
    // The A and B columns must keep this order, actual then budget, in both versions.
    r.AmountsA[m] = CentsToBcd10(series.actual[m]);
    r.AmountsB[m] = CentsToBcd10(series.budget[m]);
  }
  return r;
}

SummaryRecV3 MakeSummaryRecV3(const MonthSeries& series) {
  SummaryRecV3 r;
  for (size_t m = 0; m < 12; ++m) {
    r.AmountsA[m] = CentsToReal6(series.actual[m]);
    r.AmountsB[m] = CentsToReal6(series.budget[m]);
  }
  return r;
}

BillRecV2 MakeBillRecV2(const Bill& b) {
  BillRecV2 r;
  FillBill(r, b);
  r.AmountDue = CentsToBcd10(b.amountDueCents);
  r.Balance = CentsToBcd10(b.balanceCents);
  return r;
}

BillRecV3 MakeBillRecV3(const Bill& b) {
  BillRecV3 r;
  FillBill(r, b);
  r.AmountDue = CentsToReal6(b.amountDueCents);
  r.Balance = CentsToReal6(b.balanceCents);
  return r;
}

// The name is built as a CountedString and its bytes laid at the start of Bytes, so that type's
// memory layout is the stored format.
PhoneEntryRec MakePhoneEntryRec(const PhoneEntry& e) {
  CountedString<31> name;
  name.Assign(e.name);
  PhoneEntryRec r;
  std::memcpy(r.Bytes.data(), &name, sizeof(name));
  return r;
}

PhoneLinesRec MakePhoneLinesRec(const PhoneEntry& e) {
  PhoneLinesRec r;
  for (size_t i = 0; i < kPhoneLines; ++i) r.Lines[i].Assign(e.lines[i]);
  return r;
}

ReminderRecV2 MakeReminderRecV2(const Reminder& r) {
  ReminderRecV2 out;
  FillReminder(out, r);
  return out;
}

ReminderRecV3 MakeReminderRecV3(const Reminder& r) {
  ReminderRecV3 out;
  FillReminder(out, r);
  return out;
}

InventoryGroupRecV3 MakeInventoryGroupRecV3(const InventoryGroup& g) {
  InventoryGroupRecV3 r;
  r.GroupNo = g.groupNo;
  r.GroupName.Assign(g.name);
  r.GroupSetting = g.setting;
  return r;
}

InventoryItemRecV3 MakeInventoryItemRecV3(const InventoryItem& i) {
  InventoryItemRecV3 r;
  r.GroupNo = i.groupNo;
  r.ItemNo = i.itemNo;
  r.TextA.Assign(i.textA);
  r.TextB.Assign(i.textB);
  r.TextC.Assign(i.textC);
  r.TextD.Assign(i.textD);
  std::memcpy(r.ItemBlock.data(), &i.bought, sizeof(DateRec));
  r.ValueA = CentsToReal6(i.priceCents);
  r.ItemWord = i.quantity;
  r.ValueB = CentsToReal6(i.replacementCents);
  r.ValueC = CentsToReal6(i.valueCents);
  r.Note.Assign(i.note);
  return r;
}

}  // namespace tb::gen
