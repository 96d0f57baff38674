// The registers: every listed account's Account.NNN from 65-byte to 57-byte records, through
// Temp.acc, one account at a time in ascending account number.
#include <string>

#include "data/bcd10.h"
#include "tui/file_tests.h"
#include "tui/message_area.h"
#include "upgrade23/checked_io.h"
#include "upgrade23/field_copy.h"
#include "upgrade23/file_replacement.h"
#include "upgrade23/run_state.h"

namespace tb {

namespace {

constexpr uint16_t kAllRegistersDone = 256;

RegisterEntryV3 RegisterEntryFromV2(const RegisterEntryV2& v2) {
  RegisterEntryV3 v3;
  v3.EntryDate = v2.EntryDate;
  v3.Description = CarryCounted<35>(v2.Description);
  v3.GroupNo = v2.GroupNo;
  v3.ItemNo = v2.ItemNo;
  v3.Amount = BcdToReal(v2.Amount);
  v3.Balance = BcdToReal(v2.Balance);
  v3.EntryMark = v2.EntryMark;
  v3.EntryState = v2.EntryState;
  return v3;
}

uint64_t FileBytes(std::string_view name) {
  FoundEntry found;
  return FindFirst(name, kAttrArchive, found) == kOk ? found.size : 0;
}

// Writes the version-3 register of the open version-2 `old` to Temp.acc and makes it durable.
void WriteTempRegister(RecordFile& old, const std::string& name) {
  RecordFile temp;
  Check(temp.Create(kTempRegisterFileName, sizeof(RegisterEntryV3)), kTempRegisterFileName);
  uint32_t records = 0;
  Check(old.Size(records), name);
  const int32_t last = static_cast<int32_t>(records) - 1;
  for (uint32_t j = 0; j < records; ++j) {
    ShowRecordProgress(static_cast<int32_t>(j), last);
    RegisterEntryV2 v2;
    Check(old.Read(&v2), name);
    const RegisterEntryV3 v3 = RegisterEntryFromV2(v2);
    Check(temp.Write(&v3), kTempRegisterFileName);
  }
  Check(temp.Commit(), kTempRegisterFileName);
  Check(temp.Close(), kTempRegisterFileName);
}

// The register of the journal's account after a stopped run: Temp.acc takes the old register's
// place unless that already happened (the register then has the size Temp.acc had).
void FinishJournalledRegister(const YearJournalRec& rec) {
  const std::string name = RegisterFileName(static_cast<uint8_t>(rec.registerAccount));
  if (!FileExists(kTempRegisterFileName)) return;
  if (FileExists(name) &&
      (FileBytes(name) != rec.oldBytes || FileBytes(kTempRegisterFileName) != rec.newBytes)) {
    return;  // replaced; the Temp.acc there is a later account's, not finished
  }
  ReplaceWithWorkFile(kTempRegisterFileName, name, kTempRegisterFileName);
}

void ConvertRegister(uint8_t accountNo) {
  Upgrade23Run& run = Run23();
  AccountV3 entry;
  ReadAccount(run.accounts.table[accountNo], entry);
  const std::string name = RegisterFileName(accountNo);
  MessageAreaState& area = MessageArea();
  area.MessageText1 = area.NormalEsc + "Processing Account: " + area.HighEsc +
                      entry.AccountName.Str() + area.NormalEsc + "  File: " + area.HighEsc + name;

  RecordFile old;
  Check(old.Open(name, sizeof(RegisterEntryV2), FileAccess::kReadOnly), name);
  uint64_t oldBytes = 0;
  Check(old.ByteSize(oldBytes), name);
  WriteTempRegister(old, name);
  Check(old.Close(), name);

  // From here on the old register may go: the journal says which account's Temp.acc is complete.
  YearJournalRec& rec = run.journal.rec;
  rec.registerAccount = accountNo;
  rec.oldBytes = oldBytes;
  rec.newBytes = FileBytes(kTempRegisterFileName);
  SaveYearJournal();
  ReplaceWithWorkFile(kTempRegisterFileName, name, kTempRegisterFileName);
}

}  // namespace

void ConvertRegistersV3() {
  Upgrade23Run& run = Run23();
  OpenAccountList();
  YearJournalRec& rec = run.journal.rec;
  if (rec.registerAccount == kAllRegistersDone) return;
  if (rec.registerAccount != 0) FinishJournalledRegister(rec);
  for (int n = 1; n <= 255; ++n) {
    // Registers of accounts below the journal's, and its own, are in version 3 already.
    if (run.accounts.table[n] == -1 || n <= rec.registerAccount) continue;
    ConvertRegister(static_cast<uint8_t>(n));
  }
  if (rec.registerAccount != 0 || FileExists(kJournalFileName)) {
    rec.registerAccount = kAllRegistersDone;
    SaveYearJournal();
  }
}

}  // namespace tb
