// ConvertCategoriesV4: Category.Fil, Summary.Fil and Summary.Tot of a fiscal-year directory into
// their keyed version-4 forms, with the repair of the account list: an item that stands for an
// account whose register exists but which the list lacks gets a new list entry.
//
// Each file is written under a work name and replaces the old one only when complete
// (file_replacement.h); a file already in version 4 is left alone, so a directory whose
// conversion stopped half-way is converted again correctly. The old files never step aside: the
// ".OLD" names are only those under which the log names them, and an ".OLD" file found in the
// directory is someone else's, which stops the conversion it would have stood in the way of.
#include <string>

#include "data/accounts.h"
#include "data/categories.h"
#include "platform/console.h"
#include "tui/file_tests.h"
#include "upgrade34/account_list.h"
#include "upgrade34/conversion_log.h"
#include "upgrade34/converters.h"
#include "upgrade34/file_replacement.h"
#include "upgrade34/keyed_sets.h"
#include "upgrade34/old_files.h"

namespace tb {
namespace {

constexpr std::string_view kCategoryV3Name = "Category.FIL";
constexpr std::string_view kCategoryOldName = "Category.OLD";
constexpr std::string_view kCategoryWorkName = "Category.New";
constexpr std::string_view kSummaryV3Name = "Summary.FIL";
constexpr std::string_view kSummaryTotalsV3Name = "Summary.TOT";
constexpr std::string_view kSummaryOldName = "Summary.OLD";
constexpr std::string_view kSummaryWorkName = "Summary.New";
constexpr std::string_view kSummaryTotalsWorkName = "SumTotal.New";
constexpr uint32_t kSummaryV3RecLen = 144;
constexpr int kSummaryTotals = 3;

void ShowRecordCounter(uint32_t recordNo) { ConsoleWrite("\r(" + std::to_string(recordNo) + ")"); }

// An old file that met a failure stays as it is, for the next run to convert whole.
void LogLeftInVersion3(std::string_view name) {
  LogMessage(std::string(name) + " was left in version 3", kLogComment);
}

// The record count of an old file; a failure is logged and gives false.
bool TakeRecordCount(RecordFile& old, std::string_view name, uint32_t& records) {
  records = 0;
  const int code = old.Size(records);
  CheckLogIo(code, name);
  return code == kOk;
}

// An ".OLD" file in the directory is not this program's, which never makes one: it is reported as
// standing where the old file would step aside, and the new file is not made, so nothing of the
// user's is touched.
bool AsideNameTaken(std::string_view oldName, std::string_view asideName) {
  if (!FileExists(asideName)) return false;
  LogMessage("Cannot rename " + std::string(oldName) + " to " + std::string(asideName), kLogError);
  return true;
}

bool Listed(uint8_t accountNo) {
  for (int slot = 1; slot <= 255; ++slot) {
    if (HasAccount(slot) && AccountEntry(slot).AccountNo == accountNo) return true;
  }
  return false;
}

uint16_t RegisterRecordCount(const std::string& name) {
  RecordFile reg;
  uint32_t records = 0;
  if (reg.Open(name, kRegisterV3RecLen, FileAccess::kReadOnly) == kOk)
    (void)reg.Size(records);  // an open file knows its size
  return static_cast<uint16_t>(records & 0xFFFF);
}

// `item` names an account the list lacks: when the account's register exists, the list gets an
// entry for it, named and typed after the item's group.
void RepairAccountList(const CategoryRecV3& item, const CategoryRecV3& lastGroup) {
  if (Listed(item.AccountNo)) return;
  const std::string registerName = RegisterFileName(item.AccountNo);
  if (!FileExists(registerName)) return;
  AccountV3 entry{};
  entry.AccountName.Assign(item.Name.View());
  entry.AccountType = kOrdinaryAccount;
  if (lastGroup.GroupType == kCreditCardPaymentGroup) {
    entry.AccountType = kCreditCardAccount;
    entry.AccountName.Assign(lastGroup.Name.View());
  } else if (lastGroup.GroupType == kLoanPaymentGroup) {
    entry.AccountType = kLoanAccount;
  }
  LogMessage("Cross reference error in categories and accounts <" + entry.AccountName.Str() + ">",
             kLogWarning);
  LogMessage("Creating Record on ACCOUNTS.FIL for " + registerName, kLogComment);
  entry.NumberText.Assign(std::string(16, ' '));
  entry.AccountNo = item.AccountNo;
  entry.LinkGroupNo = item.GroupNo;
  entry.LinkItemNo = item.ItemNo;
  entry.EntryCount = static_cast<int16_t>(RegisterRecordCount(registerName));
  entry.ViewLast = 1;
  entry.ViewFirst = 1;
  entry.ViewCurrent = 1;
  entry.AccountOption = 1;
  AppendAccountEntry(entry);
}

CategoryRecV4 CategoryV4(const CategoryRecV3& old, uint8_t groupOrdinal) {
  CategoryRecV4 v{};
  v.GroupNo = old.GroupNo;
  v.ItemNo = old.ItemNo;
  v.Name.Assign(old.Name.View());
  if (old.ItemNo == 0) {
    v.GroupOrdinal = groupOrdinal;
    v.GroupType = old.GroupType;
    v.UseCount = old.ItemCount;  // ItemCount in byte 29, byte 30 zero
  } else {
    v.ItemType = old.ItemType;
    v.AccountNo = old.AccountNo;
    v.UseCount = old.UseCount;
  }
  return v;
}

// Stops at a record that cannot be read; the failure is logged, and the caller drops the new file.
void WriteCategories(RecordFile& old, KeyedFileRec& out) {
  KeyedLayer& layer = Keyed34();
  uint32_t records = 0;
  if (!TakeRecordCount(old, kCategoryV3Name, records)) return;
  uint8_t groupOrdinal = 0;
  CategoryRecV3 lastGroup{};
  for (uint32_t r = 0; r < records; ++r) {
    CategoryRecV3 rec{};
    const int code = old.Read(&rec);
    ShowRecordCounter(r);
    CheckLogIo(code, kCategoryOldName);
    if (code != kOk) return;
    if (rec.ItemNo == 0) {
      ++groupOrdinal;
      lastGroup = rec;
    }
    int32_t recNo = 0;
    AddRec(layer, out, recNo, CategoryV4(rec, groupOrdinal));
    if (rec.ItemNo != 0 && rec.AccountNo != 0) RepairAccountList(rec, lastGroup);
  }
}

// False when the rest of the directory's categories and summaries must wait.
bool ConvertCategoryList() {
  if (!FileExists(kCategoryV3Name)) {
    LogMessage("Cannot find Category.FIL", kLogError);
    return false;
  }
  if (IsConvertedKeyedFile(kCategoryFileName, kCategoryRecLen)) {
    LogMessage("Converted " + std::string(kCategoryFileName), kLogComment);
    return true;
  }
  LogMessage("Processing Categories", kLogComment);
  RecordFile old;
  CheckLogIo(old.Open(kCategoryV3Name, kCategoryRecLen, FileAccess::kReadOnly), kCategoryV3Name);
  if (Run34().ioStatus != kOk) return false;
  if (AsideNameTaken(kCategoryV3Name, kCategoryOldName)) return false;
  LogMessage("Processing Categories", kLogComment);
  ReportPartialRecord(old, std::string(kCategoryV3Name), kCategoryRecLen);
  LoadAccountIndex();

  KeyedLayer& layer = Keyed34();
  KeyedFileRec out;
  const int failuresBefore = Run34().failuresLogged;
  MakeFile(layer, out, kCategoryWorkName, kCategoryRecLen);
  WriteCategories(old, out);
  // The entries added to the list must be on disk before the new category file is: a later run
  // finds that file converted and does not repair the list again.
  CheckLogIo(AccountList34().file.Commit(), kAccountListName);
  CloseAccountList();
  (void)old.Close();  // read only: a failed close loses nothing
  FlushFile(layer, out);
  CloseFile(layer, out);
  // A record that could not be read, or a repair of the list that did not reach the disk, keeps
  // the old file: the next run converts it again, whole.
  if (Run34().failuresLogged != failuresBefore) {
    DeleteFileIfExists(kCategoryWorkName);
    LogLeftInVersion3(kCategoryV3Name);
    return false;
  }
  // An index made for the old file would misdirect every lookup in the new one.
  DeleteFileIfExists(kCategoryIndexFileName);
  return ReplaceWithWorkFile(kCategoryWorkName, kCategoryFileName, kCategoryFileName);
}

// Writes `count` version-4 summaries under `workName` and swaps the file in for `target`: record
// r from record r of the old file where it has one (of its `records`), zero beyond. A failed read
// is reported and keeps the old file `oldName` as it is, for the next run to convert whole.
void WriteSummaries(RecordFile& old, uint32_t records, uint32_t count, bool showCounter,
                    std::string_view workName, std::string_view target, std::string_view oldName) {
  KeyedLayer& layer = Keyed34();
  KeyedFileRec out;
  MakeFile(layer, out, workName, kSummaryRecLen);
  bool complete = true;
  for (uint32_t r = 0; r < count && complete; ++r) {
    SummaryRecV4 rec{};
    if (r < records) {
      const int code = old.Read(&rec.Summary);
      if (showCounter) ShowRecordCounter(r);
      CheckLogIo(code, kSummaryOldName);
      complete = code == kOk;
    }
    int32_t recNo = 0;
    if (complete) AddRec(layer, out, recNo, rec);
  }
  if (old.IsOpen()) (void)old.Close();  // read only: a failed close loses nothing
  FlushFile(layer, out);
  CloseFile(layer, out);
  if (!complete) {
    DeleteFileIfExists(workName);
    LogLeftInVersion3(oldName);
    return;
  }
  ReplaceWithWorkFile(workName, target, target);
}

// Summary.Fil: one record per category record. A missing file gives an empty one; a file that is
// there but cannot be read is left as it is.
bool ConvertSummaryFile() {
  if (IsConvertedKeyedFile(kSummaryFileName, kSummaryRecLen)) {
    LogMessage("Converted " + std::string(kSummaryFileName), kLogComment);
    return true;
  }
  RecordFile old;
  CheckLogIo(old.Open(kSummaryV3Name, kSummaryV3RecLen, FileAccess::kReadOnly), kSummaryV3Name);
  if (Run34().ioStatus != kOk && FileExists(kSummaryV3Name)) return true;
  if (AsideNameTaken(kSummaryV3Name, kSummaryOldName)) return false;
  LogMessage("Processing Summary File", kLogComment);
  if (old.IsOpen()) ReportPartialRecord(old, std::string(kSummaryV3Name), kSummaryV3RecLen);
  uint32_t records = 0;
  if (old.IsOpen() && !TakeRecordCount(old, kSummaryV3Name, records)) {
    (void)old.Close();  // read only: a failed close loses nothing
    LogLeftInVersion3(kSummaryV3Name);
    return true;
  }
  WriteSummaries(old, records, records, true, kSummaryWorkName, kSummaryFileName, kSummaryV3Name);
  return true;
}

// Summary.Tot, when there is one: exactly three totals, zero where the old file has fewer.
bool ConvertSummaryTotals() {
  if (!FileExists(kSummaryTotalsV3Name)) return true;
  if (IsConvertedKeyedFile(kSummaryTotalsFileName, kSummaryRecLen)) {
    LogMessage("Converted " + std::string(kSummaryTotalsFileName), kLogComment);
    return true;
  }
  RecordFile old;
  CheckLogIo(old.Open(kSummaryTotalsV3Name, kSummaryV3RecLen, FileAccess::kReadOnly),
             kSummaryTotalsV3Name);
  if (Run34().ioStatus != kOk) return true;
  if (AsideNameTaken(kSummaryTotalsV3Name, kSummaryOldName)) return false;
  LogMessage("Processing Summary.TOT", kLogComment);
  ReportPartialRecord(old, std::string(kSummaryTotalsV3Name), kSummaryV3RecLen);
  uint32_t records = 0;
  if (!TakeRecordCount(old, kSummaryTotalsV3Name, records)) {
    (void)old.Close();  // read only: a failed close loses nothing
    LogLeftInVersion3(kSummaryTotalsV3Name);
    return true;
  }
  if (records > kSummaryTotals) {
    LogMessage(std::string(kSummaryTotalsV3Name) + " holds " + std::to_string(records) +
                   " records; only the first " + std::to_string(kSummaryTotals) + " are converted",
               kLogWarning);
  }
  WriteSummaries(old, records, kSummaryTotals, false, kSummaryTotalsWorkName,
                 kSummaryTotalsFileName, kSummaryTotalsV3Name);
  return true;
}

}  // namespace

bool CategoriesLeftInVersion3() {
  return FileExists(kCategoryFileName) && !IsConvertedKeyedFile(kCategoryFileName, kCategoryRecLen);
}

void ConvertSummariesLeftInVersion3() {
  if (!IsConvertedKeyedFile(kCategoryFileName, kCategoryRecLen)) return;
  if (FileExists(kSummaryFileName) && !IsConvertedKeyedFile(kSummaryFileName, kSummaryRecLen)) {
    if (!ConvertSummaryFile()) return;
  }
  if (FileExists(kSummaryTotalsFileName) &&
      !IsConvertedKeyedFile(kSummaryTotalsFileName, kSummaryRecLen)) {
    ConvertSummaryTotals();
  }
}

void ConvertCategoriesV4() {
  if (!ConvertCategoryList()) return;
  if (!ConvertSummaryFile()) return;
  if (!ConvertSummaryTotals()) return;
  Run34().ioStatus = 0;
  LogMessage("Done with Categories", kLogComment);
}

}  // namespace tb
