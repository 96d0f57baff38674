/*
 * Finds accounts by number in the account list and brackets the work on one register.
 * OpenAccountList comes first, since the other functions use the file and table it sets up in
 * Run23(). OpenAccountRegisterV3 reads the entry into the caller's variable, and
 * CloseAccountRegisterV3 writes it back.
 */
#include "upgrade23/account_list.h"

#include <algorithm>
#include <limits>

#include "data/record_io.h"
#include "tui/io_check.h"
#include "upgrade23/run_state.h"

namespace tb {

void OpenAccountList() {
  AccountList& list = Run23().accounts;
  if (!list.file.IsOpen()) {
    CheckIO(list.file.Open(kAccountsFileName, sizeof(AccountV3)), kAccountsFileName);
  }
  // Runs even when the file was already open, so a repeated call refreshes the table.
  LoadAccountTable();
}

void LoadAccountTable() {
  Upgrade23Run& run = Run23();
  AccountList& list = run.accounts;
  // -1 marks a missing account because 0 is a valid record number.
  list.table.fill(-1);
  uint32_t records = 0;
  CheckIO(list.file.Size(records), kAccountsFileName);
  list.count = static_cast<int32_t>(std::min<uint32_t>(records, 0x7FFF));
  for (int32_t r = 0; r < list.count; ++r) {
    AccountV3 entry;
    ReadAccount(r, entry);
    // An entry numbered 0 leaves CurrentAccount at 0, so the first number other than 0 is taken.
    if (run.control.CurrentAccount == 0) run.control.CurrentAccount = entry.AccountNo;
    if (entry.AccountNo != 0) list.table[entry.AccountNo] = r;
  }
}

void ReadAccount(int32_t record, AccountV3& entry) {
  CheckIO(ReadRecordAt(Run23().accounts.file, static_cast<uint32_t>(record), entry),
          kAccountsFileName);
}

void WriteAccount(int32_t record, const AccountV3& entry) {
  CheckIO(WriteRecordAt(Run23().accounts.file, static_cast<uint32_t>(record), entry),
          kAccountsFileName);
}

void OpenAccountRegisterV3(uint8_t accountNo, RecordFile& registerFile, AccountV3& entry,
                           uint32_t& records, bool& opened) {
  // `accountNo` must be in the table; an unknown number gives record -1.
  ReadAccount(Run23().accounts.table[accountNo], entry);
  const std::string name = RegisterFileName(accountNo);
  CheckIO(registerFile.Open(name, sizeof(RegisterEntryV3)), name);
  CheckIO(registerFile.Size(records), name);
  entry.EntryCount =
      static_cast<int16_t>(std::min<uint32_t>(records, std::numeric_limits<int16_t>::max()));
  if (entry.ViewCurrent >= entry.EntryCount) {
    entry.ViewFirst = 0;
    entry.ViewLast = 0;
  }
  opened = true;
}

void CloseAccountRegisterV3(RecordFile& registerFile, const AccountV3& entry, bool& opened) {
  if (!opened) return;
  // Cleared first, so a second call does nothing.
  opened = false;
  // The record is looked up by the entry's own AccountNo, which must not change while the register
  // is open.
  WriteAccount(Run23().accounts.table[entry.AccountNo], entry);
  CheckIO(registerFile.Close(), registerFile.Path());
}

}  // namespace tb
