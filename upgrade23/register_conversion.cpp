// The registers: every listed account's Account.NNN from 65-byte to 57-byte records, one account
// at a time in ascending account number, each written to its own work file in the work
// directory Temp.acc (Temp.acc\Account.NNN); then the work files are made durable together, the
// journal records that, and each takes its register's place.
//
// Why this is as safe as replacing the registers one by one, each work file made durable first:
// a register is replaced only after the journal says that its work file, and every other one
// written before it, is complete and durable (one sync of the file system makes all of them so,
// where a sync of each would cost a flush of the disk each). A run stopped before that point
// leaves every register in version 2, and its rerun writes the work files again; a run stopped
// after it leaves each listed register either replaced (its work file gone) or still to be
// replaced by its durable work file, which the rerun finishes before it goes on. A stop while
// the work files are written ends with the registers written so far in place, as one account at
// a time would have left them.
#include <string>
#include <vector>

#include "data/bcd10.h"
#include "platform/program_stop.h"
#include "tui/io_check.h"
#include "tui/message_area.h"
#include "upgrade23/converters.h"
#include "upgrade23/field_copy.h"
#include "upgrade23/progress.h"
#include "upgrade23/run_state.h"

namespace tb {

namespace {

// A work directory of its own keeps each new name's case-insensitive search short.
constexpr std::string_view kWorkDirectory = kTempRegisterFileName;

std::string WorkFileName(uint8_t accountNo) {
  return std::string(kWorkDirectory) + "\\" + RegisterFileName(accountNo);
}

// The work directory goes once its files have taken their places. One that still holds files
// (put there by someone else) stays.
void RemoveWorkDirectory() {
  const int code = RemoveDirectory(kWorkDirectory);
  if (code != kPathNotFound && code != kAccessDenied) CheckIO(code, kWorkDirectory);
}

void RegisterEntryFromV2(const RegisterEntryV2& v2, RegisterEntryV3& v3) {
  v3.EntryDate = v2.EntryDate;
  v3.Description = CarryCounted<35>(v2.Description);
  v3.GroupNo = v2.GroupNo;
  v3.ItemNo = v2.ItemNo;
  BcdToReal(v2.Amount, v3.Amount);
  BcdToReal(v2.Balance, v3.Balance);
  v3.EntryMark = v2.EntryMark;
  v3.EntryState = v2.EntryState;
}

// Writes the version-3 register of account `accountNo` to its work file (not yet durable).
void WriteWorkRegister(uint8_t accountNo) {
  Upgrade23Run& run = Run23();
  AccountV3 entry;
  ReadAccount(run.accounts.table[accountNo], entry);
  const std::string name = RegisterFileName(accountNo);
  MessageAreaState& area = MessageArea();
  area.MessageText1 = area.NormalEsc + "Processing Account: " + area.HighEsc +
                      entry.AccountName.Str() + area.NormalEsc + "  File: " + area.HighEsc + name;

  RecordFile old;
  CheckIO(old.Open(name, sizeof(RegisterEntryV2), FileAccess::kReadOnly), name);
  RecordFile temp;
  CheckIO(temp.Create(WorkFileName(accountNo), sizeof(RegisterEntryV3)), kTempRegisterFileName);
  uint32_t records = 0;
  CheckIO(old.Size(records), name);
  const int32_t last = static_cast<int32_t>(records) - 1;
  RegisterEntryV2 v2;  // each read fills it whole
  RegisterEntryV3 v3;  // each conversion fills it whole
  for (uint32_t j = 0; j < records; ++j) {
    ShowRecordProgress(static_cast<int32_t>(j), last);
    CheckIO(old.Read(&v2), name);
    RegisterEntryFromV2(v2, v3);
    CheckIO(temp.Write(&v3), kTempRegisterFileName);
  }
  CheckIO(old.Close(), name);
  // The disk writes it while the next registers are converted: the one sync at the end waits
  // for little.
  CheckIO(temp.StartWriteBack(), kTempRegisterFileName);
  CheckIO(temp.Close(), kTempRegisterFileName);
}

struct Failure {
  int code = kOk;
  std::string_view file;
};

// The work files of `written` durable, recorded in the journal, then in their registers'
// places, durably; stops at the first failure, which it returns.
Failure InstallWorkRegisters(const std::vector<uint8_t>& written, FileSystemCommit& commit) {
  if (written.empty()) return {};
  if (int code = commit.Commit()) return {code, kTempRegisterFileName};
  for (uint8_t n : written) MarkRegisterDone(Run23().journal.rec, n);
  if (int code = WriteYearJournal()) return {code, kJournalFileName};
  for (uint8_t n : written) {
    if (int code = ReplaceFileLater(WorkFileName(n), RegisterFileName(n))) {
      return {code, kTempRegisterFileName};
    }
  }
  if (int code = CommitDirectory(".")) return {code, kTempRegisterFileName};
  return {};
}

// After a stopped run: the work files of the journal's listed accounts that are still there
// take their registers' places.
void InstallJournalledRegisters() {
  const Upgrade23Run& run = Run23();
  bool any = false;
  for (int n = 1; n <= 255; ++n) {
    if (run.accounts.table[n] == -1 || !RegisterDone(run.journal.rec, static_cast<uint8_t>(n))) {
      continue;
    }
    any = true;
    const int code = ReplaceFileLater(WorkFileName(static_cast<uint8_t>(n)),
                                      RegisterFileName(static_cast<uint8_t>(n)));
    // A work file (or the directory) that is not found has taken its place already.
    if (code != kFileNotFound && code != kPathNotFound) CheckIO(code, kTempRegisterFileName);
  }
  if (any) CheckIO(CommitDirectory("."), kTempRegisterFileName);
}

}  // namespace

void ConvertRegistersV3() {
  Upgrade23Run& run = Run23();
  OpenAccountList();
  InstallJournalledRegisters();

  FileSystemCommit commit;
  std::vector<uint8_t> written;
  try {
    for (int n = 1; n <= 255; ++n) {
      if (run.accounts.table[n] == -1 || RegisterDone(run.journal.rec, static_cast<uint8_t>(n))) {
        continue;
      }
      if (written.empty()) {
        CheckIO(commit.Begin("."), kTempRegisterFileName);
        // A directory of its name is reused; a file of its name (a work file of an older
        // program), or a link, is replaced.
        CheckIO(MakeWorkDirectory(kWorkDirectory), kWorkDirectory);
      }
      WriteWorkRegister(static_cast<uint8_t>(n));
      written.push_back(static_cast<uint8_t>(n));
    }
  } catch (const ProgramStop&) {
    // The registers written before the failure take their places, as they would have one by one.
    (void)InstallWorkRegisters(written, commit);
    throw;
  }
  const Failure failure = InstallWorkRegisters(written, commit);
  if (failure.code != kOk) CheckIO(failure.code, failure.file);
  RemoveWorkDirectory();
}

}  // namespace tb
