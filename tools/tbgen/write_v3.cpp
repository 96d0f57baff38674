/*
 * Writes the books in the version-3 layout, whose record files have no headers: the number of
 * records follows from the file's length. Accounts, categories and totals have files of their own,
 * and the categories are put in group order on the way out. Registers that are to be missing or to
 * end in a partial record are handled as the registers are written.
 */
#include "tools/tbgen/write_v3.h"

#include <algorithm>

#include "data/control_config.h"
#include "platform/join_path.h"
#include "tools/tbgen/encode.h"
#include "tools/tbgen/file_writer.h"
#include "tools/tbgen/records.h"

namespace tb::gen {

namespace {

void WriteControlFile(const std::string& dir, const FiscalYear& fy) {
  ControlV3 control;
  control.VersionMajor = 3;
  control.VersionMinor = 9;
  control.CurrentAccount = fy.currentAccount;
  control.FiscalYearStart = MakeDate(fy.year, 1, 1);
  control.ControlDate = fy.controlDate;
  control.CarriedFlag = 1;
  // Bills.Fil has no header in this version, so the bill settings travel in the control block.
  control.BillsFlag = fy.billSettingsByte;
  control.BillsBlock = fy.billSettingsBlock;
  WriteWholeFile(JoinPath(dir, kControlFileName), &control, sizeof(control));
}

void WriteAccounts(const std::string& dir, const FiscalYear& fy) {
  RecordWriter list(JoinPath(dir, kAccountsFileName), sizeof(AccountV3));
  // Lists all accounts, even one whose register is left out below.
  for (const Account& a : fy.accounts) list.Append(MakeAccountV3(fy, a));
  list.Close();
  for (const auto& [account, records] : fy.registers) {
    if (std::count(fy.missingRegisters.begin(), fy.missingRegisters.end(), account)) continue;
    const std::string path = JoinPath(dir, RegisterFileName(account));
    RecordWriter file(path, sizeof(RegisterEntryV3));
    for (const Transaction& t : records) file.Append(MakeRegisterEntryV3(t));
    file.Close();
    // The writer has to be closed first, so that the partial record comes after all complete ones.
    if (account == fy.partialRecordAccount) AppendPartialRecord(path);
  }
}

// Record r of Category.Fil and record r of Summary.Fil describe the same category, so both are
// written in one loop. The use counts are already in file order and take r, while the categories
// and their summaries are in list order and take order[r]. For a list of group A, group B and an
// item of A, the order is 0, 2, 1: record 1 takes category 2 but use count 1.
void WriteCategoriesAndSummaries(const std::string& dir, const FiscalYear& fy) {
  const std::vector<size_t> order = CategoryFileOrder(fy);
  const std::vector<uint16_t> useCounts = UseCounts(fy, order);
  const YearSummaries summaries = ComputeSummaries(fy);
  RecordWriter categories(JoinPath(dir, kCategoryFileName), sizeof(CategoryRecV3));
  RecordWriter summary(JoinPath(dir, kSummaryFileName), sizeof(SummaryRecV3));
  for (size_t r = 0; r < order.size(); ++r) {
    categories.Append(MakeCategoryRecV3(fy.categories[order[r]], useCounts[r]));
    summary.Append(MakeSummaryRecV3(summaries.perCategory[order[r]]));
  }
  categories.Close();
  summary.Close();
  RecordWriter totals(JoinPath(dir, kSummaryTotalsFileName), sizeof(SummaryRecV3));
  for (const MonthSeries& total : summaries.totals) totals.Append(MakeSummaryRecV3(total));
  totals.Close();
}

// An empty bill list still creates the file, with no records in it.
void WriteBills(const std::string& dir, const FiscalYear& fy) {
  RecordWriter file(JoinPath(dir, kBillsFileName), sizeof(BillRecV3));
  for (const Bill& b : fy.bills) file.Append(MakeBillRecV3(b));
  file.Close();
}

}  // namespace

void WriteYearV3(const std::string& dir, const FiscalYear& fy) {
  WriteControlFile(dir, fy);
  WriteAccounts(dir, fy);
  WriteCategoriesAndSummaries(dir, fy);
  WriteBills(dir, fy);
}

// The phone files are filled side by side, so that entry n and its lines share a record number.
// Inventory items keep the order of the books and are not sorted by group; each record has to name
// its own group.
void WriteDataV3(const std::string& dir, const Books& books) {
  RecordWriter entries(JoinPath(dir, kPhoneEntriesFileName), sizeof(PhoneEntryRec));
  RecordWriter lines(JoinPath(dir, kPhoneLinesFileName), sizeof(PhoneLinesRec));
  for (const PhoneEntry& e : books.phone) {
    entries.Append(MakePhoneEntryRec(e));
    lines.Append(MakePhoneLinesRec(e));
  }
  entries.Close();
  lines.Close();

  RecordWriter reminders(JoinPath(dir, kReminderFileName), sizeof(ReminderRecV3));
  for (const Reminder& r : books.reminders) reminders.Append(MakeReminderRecV3(r));
  reminders.Close();

  RecordWriter groups(JoinPath(dir, kInventoryGroupsFileName), sizeof(InventoryGroupRecV3));
  for (const InventoryGroup& g : books.inventoryGroups) groups.Append(MakeInventoryGroupRecV3(g));
  groups.Close();
  RecordWriter items(JoinPath(dir, kInventoryItemsFileName), sizeof(InventoryItemRecV3));
  for (const InventoryItem& i : books.inventoryItems) items.Append(MakeInventoryItemRecV3(i));
  items.Close();
}

}  // namespace tb::gen
