/*
 * Keeps the account list of the directory being converted in one shared state: the open file, its
 * records in memory and a table from account number to record. LoadAccountIndex must run first, as
 * the lookups and writes all go through that table. Changes are made in memory and then written to
 * the same record of the file, until CloseAccountList ends the work on the directory.
 */
#include "upgrade34/account_list.h"

#include "upgrade34/conversion_log.h"
#include "upgrade34/old_files.h"

namespace tb {

AccountListState& AccountList34() {
  static AccountListState state;
  return state;
}

namespace {

// Once per directory: the category conversion and the account conversion both load the list.
void ReportListFaults(AccountListState& list) {
  std::string here;
  if (GetCurrentDirectory(here) != kOk || here == list.faultsReportedIn) return;
  list.faultsReportedIn = here;
  const std::string listName(kAccountListName);
  ReportPartialRecord(list.file, listName, sizeof(AccountV3));
  for (size_t r = 0; r < list.entries.size(); ++r) {
    const AccountV3& entry = list.entries[r];
    const std::string account = "Account <" + entry.AccountName.Str() + "> in " + listName;
    if (entry.AccountNo == 0) {
      // The table holds the last record of a number. If records 0 and 4 both carry account 7, its
      // slot holds 5, so record 0 (expecting 1) is reported and record 4 is not.
      LogMessage(account + " has the account number 0 and is not converted", kLogWarning);
    } else if (list.AccountIndex[entry.AccountNo] != static_cast<int32_t>(r) + 1) {
      LogMessage(account + " has the account number " + std::to_string(entry.AccountNo) +
                     " of a later entry and is not converted",
                 kLogWarning);
    }
  }
}

}  // namespace

void LoadAccountIndex() {
  LogMessage("Processing Accounts", kLogComment);
  AccountListState& list = AccountList34();
  list.entries.clear();
  // Slots left from the directory loaded before would otherwise point at records of another list.
  list.AccountIndex.fill(0);
  CheckLogIo(list.file.Open(kAccountListName, sizeof(AccountV3)), kAccountListName);
  if (Run34().ioStatus != kOk) EndRun();
  uint32_t count = 0;
  CheckLogIo(list.file.Size(count), kAccountListName);
  if (Run34().ioStatus != kOk) EndRun();
  list.entries.resize(count);
  CheckLogIo(list.file.Seek(0), kAccountListName);
  for (uint32_t r = 0; r < count && Run34().ioStatus == kOk; ++r) {
    CheckLogIo(list.file.Read(&list.entries[r]), kAccountListName);
    const uint8_t accountNo = list.entries[r].AccountNo;
    if (accountNo != 0) list.AccountIndex[accountNo] = static_cast<int32_t>(r) + 1;
  }
  if (Run34().ioStatus != kOk) EndRun();
  ReportListFaults(list);
}

bool HasAccount(int accountNo) {
  // The range test comes first because it guards the table access; 0 is refused as it marks an
  // entry without a usable number.
  return accountNo >= 1 && accountNo <= 255 && AccountList34().AccountIndex[accountNo] != 0;
}

// The reference points into the vector, so AppendAccountEntry may invalidate it by growing the
// list. An unlisted number would index record -1, hence the need for HasAccount.
AccountV3& AccountEntry(int accountNo) {
  AccountListState& list = AccountList34();
  return list.entries[list.AccountIndex[accountNo] - 1];
}

void WriteAccountEntry(int accountNo) {
  AccountListState& list = AccountList34();
  const uint32_t record = static_cast<uint32_t>(list.AccountIndex[accountNo] - 1);
  int code = list.file.Seek(record);
  if (code == kOk) code = list.file.Write(&list.entries[record]);
  CheckLogIo(code, kAccountListName);
}

void AppendAccountEntry(const AccountV3& entry) {
  AccountListState& list = AccountList34();
  // Taken before the entry is added, so it is the new record's position: with 12 entries the
  // record is 12 and the table slot becomes 13.
  const uint32_t record = static_cast<uint32_t>(list.entries.size());
  list.entries.push_back(entry);
  list.AccountIndex[entry.AccountNo] = static_cast<int32_t>(record) + 1;
  int code = list.file.Seek(record);
  if (code == kOk) code = list.file.Write(&entry);
  CheckLogIo(code, kAccountListName);
}

void CloseAccountList() {
  AccountListState& list = AccountList34();
  // Its entries are in memory and in Acc_Log; a directory that failed is converted again.
  if (list.file.IsOpen()) (void)list.file.Close();
}

bool OpenAccountRegister(int accountNo, RecordFile& reg, AccountV3& entry, uint32_t& records,
                         bool reportMissing) {
  if (!HasAccount(accountNo)) return false;
  // This is a copy, so the EntryCount set below does not change the list.
  entry = AccountEntry(accountNo);
  const std::string name = RegisterFileName(static_cast<uint8_t>(accountNo));
  int code = reg.Open(name, kRegisterV3RecLen, FileAccess::kReadOnly);
  records = 0;
  if (code == kOk) code = reg.Size(records);
  if (code != kOk) {
    // Reached with an open file when the open worked but the size could not be read.
    if (reg.IsOpen()) (void)reg.Close();  // read only: a failed close loses nothing
    if (reportMissing || code != kFileNotFound) CheckLogIo(code, name);
    return false;
  }
  // Counts above 32767 do not fit: 40000 becomes -25536 here, so callers needing the true count
  // use `records`.
  entry.EntryCount = static_cast<int16_t>(records);
  return true;
}

}  // namespace tb
