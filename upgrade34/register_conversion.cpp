// ConvertAccountsV4: the registers Account.NNN of a fiscal-year directory merged into the keyed
// Register.Fil, the registers of unlisted accounts dumped into the log, and Accounts.fil turned
// into the keyed Acc_Log.Fil.
//
// Nothing of version 3 is deleted before version 4 stands complete and durable on disk:
// Register.Fil is flushed, Acc_Log.Fil is written under a work name and takes its name last (the
// directory counts as converted once Category.Fil, Register.Fil and Acc_Log.Fil are all there),
// and only then do Accounts.fil and the converted and dumped registers go. A run stopped before
// that, or one that met a failure of a file of the directory, leaves the version-3 files as they
// were, and the next run converts the directory again; one stopped after it leaves the list of
// the files still to delete (deletion_list.h), which the next run carries out.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "data/accounts.h"
#include "data/categories.h"
#include "platform/console.h"
#include "tui/file_tests.h"
#include "upgrade34/account_list.h"
#include "upgrade34/category_index.h"
#include "upgrade34/conversion_log.h"
#include "upgrade34/converters.h"
#include "upgrade34/deletion_list.h"
#include "upgrade34/file_replacement.h"
#include "upgrade34/keyed_sets.h"
#include "upgrade34/old_files.h"
#include "upgrade34/register_progress_text.h"
#include "upgrade34/register_record.h"
#include "upgrade34/register_report.h"
#include "upgrade34/transfer_match.h"

namespace tb {
namespace {

constexpr std::string_view kAccountLogWorkName = "Acc_Log.New";

constexpr int16_t kCategoryNotAsked = -1;
constexpr int16_t kUnknownCategory = -2;

struct RegisterRun {
  PaymentLinks links;
  TransferReceipts receipts;
  // Registers left in place: not opened, or their conversion stopped at a failed read.
  std::array<bool, 256> keepRegister{};
  // Version-3 files to delete once the version-4 files are in place.
  std::vector<ListedFile> toDelete;
  // A register queued for deletion whose only other copy is its dump in the log.
  bool dumpedUnlisted = false;
  // What the category lookups gave, asked once per directory: for a group number, the lookup of
  // (GroupNo, 0); for group * 256 + item, that of the group and then of the item. Each holds
  // kCategoryNotAsked, kUnknownCategory when a record looked up is missing, else the group's
  // GroupType.
  std::vector<int16_t> groupKind = std::vector<int16_t>(256, kCategoryNotAsked);
  std::vector<int16_t> categoryKind = std::vector<int16_t>(256 * 256, kCategoryNotAsked);
};

void ClearIoStatus() { Run34().ioStatus = 0; }

void ApplyCreditCardRule() {
  for (int n = 1; n <= 255; ++n) {
    if (!HasAccount(n)) continue;
    AccountV3& entry = AccountEntry(n);
    if (entry.AccountType != kCreditCardAccount) continue;
    entry.LinkItemNo = 1;
    WriteAccountEntry(n);
  }
}

// The group record (GroupNo, 0): its GroupType, or kUnknownCategory.
int16_t GroupKind(uint8_t groupNo, RegisterRun& run) {
  int16_t& kind = run.groupKind[groupNo];
  if (kind == kCategoryNotAsked) {
    CategoryRecV4 group;
    kind = FindCategory(groupNo, 0, group) ? group.GroupType : kUnknownCategory;
  }
  return kind;
}

bool IsTransferGroup(uint8_t groupNo, RegisterRun& run) {
  return groupNo != 0 && GroupKind(groupNo, run) == kTransferGroup;
}

// Every receiving record of a transfers group in the registers of the listed accounts, read once
// for the directory. A register that cannot be opened is skipped, one that cannot be read further
// is taken up to the failed read, as the search of the other side does; either failure is logged
// (a missing register is logged where it is converted), so the directory is not taken as
// converted with a transfer left unmatched.
void BuildTransferReceipts(RegisterRun& run) {
  TransferReceipts& table = run.receipts;
  for (int m = 1; m <= 255; ++m) {
    RecordFile reg;
    AccountV3 entry;
    uint32_t records = 0;
    if (!OpenAccountRegister(m, reg, entry, records, false)) continue;
    // Most records are looked at for their group and item alone: seen in the read buffer, not
    // copied out of it.
    RegisterEntryV3 spare;
    for (uint32_t j = 0; j < records; ++j) {
      ResultCode code = kOk;
      const RegisterEntryV3* e = reg.ReadInPlace(spare, code);
      if (e == nullptr) {
        CheckLogIo(code, RegisterFileName(static_cast<uint8_t>(m)));
        break;
      }
      if (e->ItemNo == kReceivingItem && IsTransferGroup(e->GroupNo, run)) {
        AddReceipt(table, entry.AccountNo, *e);
      }
    }
    (void)reg.Close();  // read only: a failed close loses nothing
  }
  FinishReceipts(table);
}

// The group (GroupNo, 0) and the item (GroupNo, ItemNo) looked up once per directory: the group's
// type, or kUnknownCategory.
int16_t CategoryKind(uint8_t groupNo, uint8_t itemNo, RegisterRun& run) {
  int16_t& kind = run.categoryKind[groupNo * 256 + itemNo];
  if (kind == kCategoryNotAsked) {
    CategoryRecV4 item;
    const int16_t group = GroupKind(groupNo, run);
    kind =
        group != kUnknownCategory && FindCategory(groupNo, itemNo, item) ? group : kUnknownCategory;
  }
  return kind;
}

MatchResult Place(RegisterEntryV4& r, const AccountV3& a, RegisterRun& run) {
  if (r.GroupNo == 0) return kMatchWrite;
  const int16_t kind = CategoryKind(r.GroupNo, r.ItemNo, run);
  if (kind == kUnknownCategory) return kMatchUnknownCategory;
  const auto type = static_cast<uint8_t>(kind);
  if (type != kCreditCardPaymentGroup && type != kTransferGroup && type != kLoanPaymentGroup) {
    return kMatchWrite;
  }
  if (type == kTransferGroup && r.ItemNo == kPayingItem && !run.receipts.built) {
    BuildTransferReceipts(run);
  }
  return MatchTransfer(r, a, type, run.links, run.receipts);
}

// "\r[" + accountNo + "]  (" + recordNo + ")" and the rest of the row blank, written for every
// record.
void ShowRegisterProgress(int accountNo, uint32_t recordNo) {
  static RegisterProgressText text;
  ConsoleShowProgress(text.For(accountNo, recordNo));
}

void ConvertRegister(int n, RegisterRun& run) {
  RecordFile reg;
  AccountV3 a;
  uint32_t records = 0;
  if (!OpenAccountRegister(n, reg, a, records, true)) {
    run.keepRegister[n] = true;
    return;
  }
  LogMessage("* * * * Processing " + a.AccountName.Str(), kLogComment);
  KeyedLayer& layer = Keyed34();
  KeyedFileSet& registers = Sets34().RegisterSet;
  const std::string name = RegisterFileName(static_cast<uint8_t>(n));
  ReportPartialRecord(reg, name, kRegisterV3RecLen);
  RegisterEntryV3 spare;
  RegisterRecordsV4 recordsV4(static_cast<uint8_t>(n));
  for (uint32_t j = 0; j < records; ++j) {
    ResultCode code = kOk;
    // The record as the read buffer holds it: nothing else is done with `reg` until the next one.
    const RegisterEntryV3* read = reg.ReadInPlace(spare, code);
    if (read == nullptr) {
      CheckLogIo(code, name);
      run.keepRegister[n] = true;
      break;
    }
    const RegisterEntryV3& e = *read;
    ShowRegisterProgress(n, j);
    RegisterEntryV4& r = recordsV4.From(e);
    const MatchResult result = Place(r, a, run);
    if (result == kMatchWrite) {
      AddRec(layer, registers.FileHandle, registers.CurRef, r);
      continue;
    }
    LogMessage(MatchResultText(result), kLogError);
    LogMessage(UnplacedRecordLine(j, e), kLogComment);
    if (result == kMatchNotFound || result == kMatchUnknownCategory) LogMessage("", kLogComment);
  }
  (void)reg.Close();  // read only: a failed close loses nothing
  LogMessage("Account processed\r\n", kLogComment);
}

// Every register that was opened and read to its end.
void QueueConvertedRegisters(RegisterRun& run) {
  for (int n = 1; n <= 255; ++n) {
    if (!HasAccount(n) || run.keepRegister[n]) continue;
    run.toDelete.push_back(FileToDelete(RegisterFileName(static_cast<uint8_t>(n))));
    ClearIoStatus();
  }
}

// Logs every record of an unlisted account's register and keeps them in `dumped`; false when the
// register could not be read to its end (it is then kept).
bool DumpRegister(ListedFile& dumped) {
  RecordFile reg;
  uint32_t records = 0;
  int code = reg.Open(dumped.name, kRegisterV3RecLen, FileAccess::kReadOnly);
  if (code == kOk) code = reg.Size(records);
  if (code == kOk) ReportPartialRecord(reg, dumped.name, kRegisterV3RecLen);
  RegisterEntryV3 e;
  for (uint32_t j = 0; code == kOk && j < records; ++j) {
    code = reg.Read(&e);
    if (code != kOk) break;
    LogMessage(UnlistedRecordLine(e), kLogComment);
    dumped.records.push_back(e);
  }
  if (reg.IsOpen()) (void)reg.Close();  // read only: a failed close loses nothing
  CheckLogIo(code, dumped.name);
  return code == kOk;
}

void DumpUnlistedRegisters(RegisterRun& run) {
  for (int n = 1; n <= 255; ++n) {
    if (HasAccount(n)) continue;
    ListedFile dumped{RegisterFileName(static_cast<uint8_t>(n)), true, {}};
    ConsoleWrite("\rChecking " + dumped.name);
    if (!FileExists(dumped.name)) continue;
    LogNotInAccountList(dumped.name);
    if (!DumpRegister(dumped)) continue;
    LogMessage("File " + dumped.name + " deleted", kLogComment);
    run.toDelete.push_back(std::move(dumped));
    run.dumpedUnlisted = true;
  }
}

uint8_t AccountTypeV4(const AccountV3& entry) {
  if (entry.AccountFlag != 0) return 0;
  switch (entry.AccountType) {
    case kOrdinaryAccount:
      return 1;
    case kCreditCardAccount:
      return 2;
    case kLoanAccount:
      return 3;
    default:
      return 0;
  }
}

AccountV4 AccountRecordV4(const AccountV3& entry, uint8_t listOrder) {
  AccountV4 v{};
  v.AccountName.Assign(entry.AccountName.View());
  v.NumberText.Assign(entry.NumberText.View());
  v.AccountNo = entry.AccountNo;
  v.ListOrder = listOrder;
  v.LinkGroupNo = entry.LinkGroupNo;
  v.LinkItemNo = entry.LinkItemNo;
  v.AccountTypeV4 = AccountTypeV4(entry);
  v.Balance = entry.Balance;
  v.AccountOption = entry.AccountOption;
  return v;
}

void WriteAccountLog(KeyedFileRec& accountLog) {
  LogMessage("Processing Accounts.FIL", kLogComment);
  KeyedLayer& layer = Keyed34();
  MakeFile(layer, accountLog, kAccountLogWorkName, kAccountLogRecLen);
  uint8_t listOrder = 1;
  for (int n = 1; n <= 255; ++n) {
    if (!HasAccount(n)) continue;
    int32_t recNo = 0;
    AddRec(layer, accountLog, recNo, AccountRecordV4(AccountEntry(n), listOrder));
    ++listOrder;
    ClearIoStatus();
  }
  FlushFile(layer, accountLog);
  CloseFile(layer, accountLog);
}

// Acc_Log.Fil takes its name, which completes the directory; then the version-3 files go. Their
// list is durable before that name is taken: a stop from then on leaves the deletions to the next
// run, which finds the directory converted. Without the list the directory is left unconverted.
// So it is after a failure of a file of the directory (a register that could not be read, a
// control file that could not be converted): the two version-4 files made from every register go,
// and the next run converts the directory again.
void FinishDirectory(RegisterRun& run) {
  if (Run34().failuresLogged != 0) {
    CloseAccountList();
    DeleteFileIfExists(kAccountLogWorkName);
    DeleteFileIfExists(kRegisterFileName);
    return;
  }
  std::vector<ListedFile> files = {FileToDelete(std::string(kAccountListName))};
  for (ListedFile& file : run.toDelete) files.push_back(std::move(file));
  const bool listed = WriteDeletionList(files);
  const bool replaced =
      listed && ReplaceWithWorkFile(kAccountLogWorkName, kAccountLogFileName, kAccountLogFileName);
  CloseAccountList();
  if (!replaced) {
    if (listed) DiscardDeletionList();
    return;
  }
  // The dumps of unlisted registers must be on disk before the registers go.
  if (run.dumpedUnlisted && Run34().conversionLog.Commit() != kOk) return;
  DeleteListedFiles(files);
}

}  // namespace

void ConvertAccountsV4() {
  KeyedLayer& layer = Keyed34();
  KeyedFileSet& registers = Sets34().RegisterSet;
  DiscardDeletionList();
  OpenCategorySet();
  MakeFile(layer, registers.FileHandle, kRegisterFileName, registers.RecLen);
  LoadAccountIndex();

  RegisterRun run;
  ApplyCreditCardRule();
  BuildPaymentLinks(run.links);
  for (int n = 1; n <= 255; ++n) {
    if (!HasAccount(n)) continue;
    ConvertRegister(n, run);
    ClearIoStatus();
    // The disk writes the records so far while the next registers are converted, so the flush at
    // the end waits for little. A write that fails here is reported again by that flush.
    (void)registers.FileHandle.FileVar.StartWriteBack();
  }
  QueueConvertedRegisters(run);
  DumpUnlistedRegisters(run);

  KeyedFileRec accountLog;
  WriteAccountLog(accountLog);
  FlushFile(layer, registers.FileHandle);
  CloseFile(layer, registers.FileHandle);
  CloseCategorySet();
  FinishDirectory(run);
  LogMessage("Done with Accounts", kLogComment);
}

}  // namespace tb
