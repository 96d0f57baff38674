// The version-3 account list Accounts.Fil while upgrade23 runs: its account-number table, one
// entry at a time, and opening and closing one version-3 register with its entry kept current.
#pragma once

#include <array>
#include <cstdint>

#include "data/accounts.h"
#include "platform/files.h"

namespace tb {

struct AccountList {
  RecordFile file;  // Accounts.Fil, 60-byte records, open from OpenAccountList to the end
  // By account number (1 to 255): the record of the list entry with that number, -1 for none.
  std::array<int32_t, 256> table{};
  int32_t count = 0;  // records of Accounts.Fil
};

// Opens Accounts.Fil of the current directory (once a run) and loads its table.
void OpenAccountList();
// Fills the table from the list (a later entry with the same number wins; number 0 names no
// register and is left out) and replaces a CurrentAccount of 0 by the first entry's number.
void LoadAccountTable();
void ReadAccount(int32_t record, AccountV3& entry);
void WriteAccount(int32_t record, const AccountV3& entry);

// Reads the entry of account `accountNo` and opens its register with 57-byte records; the entry's
// EntryCount becomes the register's record count (at most 32767), and a ViewCurrent at or past it
// sets ViewFirst and ViewLast to 0. `records` is the register's record count.
void OpenAccountRegisterV3(uint8_t accountNo, RecordFile& registerFile, AccountV3& entry,
                           uint32_t& records, bool& opened);
// Writes the entry back to Accounts.Fil and closes the register, when `opened`.
void CloseAccountRegisterV3(RecordFile& registerFile, const AccountV3& entry, bool& opened);

}  // namespace tb
