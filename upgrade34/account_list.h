// The version-3 account list of the current directory while upgrade34 converts it: Accounts.fil,
// open, with a copy of its records in memory and the table from account numbers to records.
//
// The copy is loaded once by LoadAccountIndex and every change goes to the file and the copy
// together, so reading an entry from the copy gives what reading the file would.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/accounts.h"
#include "platform/files.h"

namespace tb {

constexpr std::string_view kAccountListName = "Accounts.fil";  // as the log names it
constexpr uint32_t kRegisterV3RecLen = sizeof(RegisterEntryV3);

struct AccountListState {
  RecordFile file;
  std::vector<AccountV3> entries;  // the records of the file, in file order
  // AccountIndex[n]: 1 + the record of the entry of account n, 0 when the list has none. A later
  // entry with the same number wins; entry 0 is never used.
  std::array<int32_t, 256> AccountIndex{};
  // The directory whose list faults were last reported: the list is loaded twice per directory.
  std::string faultsReportedIn;
};

AccountListState& AccountList34();

// Logs "Processing Accounts", opens Accounts.fil and loads it. A failed open or read is logged
// through CheckLogIo and ends the run: converting registers against a list that could not be
// read would take listed accounts for unlisted ones. The file stays open. Entries that no
// converter takes (account number 0, a number a later entry carries too, a trailing partial
// record) are warned of, once per directory.
void LoadAccountIndex();
bool HasAccount(int accountNo);
// The entry of a listed account (HasAccount true).
AccountV3& AccountEntry(int accountNo);
// Writes the entry of a listed account back in place; a failure is logged.
void WriteAccountEntry(int accountNo);
// Appends `entry` at the end of the list and gives its account number the new record.
void AppendAccountEntry(const AccountV3& entry);
void CloseAccountList();

// For a listed account: the entry, and its register "Account." + three digits opened with
// RegisterEntryV3 records; `records` is its count of whole records (EntryCount keeps its low 16
// bits). False for an unlisted account, and for a register that cannot be opened: that failure is
// logged through CheckLogIo, a register that does not exist only when `reportMissing` is set.
bool OpenAccountRegister(int accountNo, RecordFile& reg, AccountV3& entry, uint32_t& records,
                         bool reportMissing);

}  // namespace tb
