// The control file: version 2's control block into the control record and the configuration,
// its account entries into Accounts.Fil; and the version-3 Control.Fil written at the end.
#include <string>

#include "data/bcd10.h"
#include "data/control_files.h"
#include "data/record_io.h"
#include "platform/files.h"
#include "platform/program_stop.h"
#include "tui/file_tests.h"
#include "tui/io_check.h"
#include "tui/message_area.h"
#include "upgrade23/announced_count.h"
#include "upgrade23/converters.h"
#include "upgrade23/field_copy.h"
#include "upgrade23/progress.h"
#include "upgrade23/run_state.h"

namespace tb {

namespace {

constexpr std::string_view kControlWorkName = "Control.New";
constexpr uint32_t kFirstAccountRecord = 4;

void PrintersFromControlV2(const ControlV2& v2, ConfigV3& config) {
  // The version-2 text over the field's characters, then the whole 31 characters in use: what
  // lies past the version-2 text is what the field held before (spaces by default).
  config.StartListingCodes.Assign(v2.StartListingCodes.View());
  config.StartListingCodes.length = 31;
  static constexpr std::string_view kPorts[] = {"LPT1", "LPT2", "LPT3", "COM1", "COM2"};
  config.PrinterFileName.Assign(std::string(31, ' '));
  if (v2.PrinterPort >= 0 && v2.PrinterPort < 5) {
    config.PrinterFileName.Assign(kPorts[v2.PrinterPort]);
    config.PrinterFileName.length = 31;
  }
  config.PauseBetweenPages = v2.PauseBetweenPages;
  config.SupportFormfeed = v2.SupportFormfeed;
  config.CarriedOption = v2.CarriedOption;
  config.SnowCheck = 0;
}

ControlV3 ControlFromV2(const ControlV2& v2) {
  ControlV3 control;
  control.VersionMajor = 3;
  control.VersionMinor = 9;
  control.CurrentAccount = v2.CurrentAccount;
  control.FiscalYearStart = v2.FiscalYearStart;
  control.ControlDate = v2.ControlDate;
  control.CarriedFlag = v2.CarriedFlag;
  return control;
}

AccountV3 AccountFromV2(const AccountEntryV2& v2) {
  AccountV3 v3;
  v3.AccountName = CarryCounted<20>(v2.AccountName);
  v3.NumberText = CarryCounted<16>(v2.NumberText);
  v3.AccountNo = v2.AccountNo;
  v3.LinkGroupNo = v2.LinkGroupNo;
  v3.LinkItemNo = v2.LinkItemNo;
  v3.EntryCount = v2.EntryCount;
  v3.AccountType = v2.AccountType;
  v3.AccountFlag = v2.AccountFlag;
  v3.CarriedWord = v2.CarriedWord;
  v3.Balance = BcdToReal(v2.Balance);
  v3.ViewLast = v2.ViewLast;
  v3.ViewFirst = v2.ViewFirst;
  v3.ViewCurrent = v2.ViewCurrent;
  v3.AccountOption = v2.AccountOption;
  return v3;
}

// Account entries are records 4 to RecordCount - 1: one the file does not hold stops the run.
void WriteAccountList(RecordFile& control, int16_t recordCount) {
  const uint32_t used = AnnouncedCount(recordCount, kControlFileName);
  RecordFile accounts;
  CheckIO(accounts.Create(kAccountsFileName, sizeof(AccountV3)), kAccountsFileName);
  const int32_t last = static_cast<int32_t>(used) - 1;
  for (uint32_t r = kFirstAccountRecord; r < used; ++r) {
    ShowRecordProgress(static_cast<int32_t>(r), last);
    AccountEntryV2 entry;
    CheckIO(ReadRecordAt(control, r, entry), kControlFileName);
    const AccountV3 converted = AccountFromV2(entry);
    CheckIO(accounts.Write(&converted), kAccountsFileName);
  }
  // The account list must be on disk before the version-2 control file, which also holds it, is
  // replaced at the end of the run.
  CheckIO(accounts.Commit(), kAccountsFileName);
  CheckIO(accounts.Close(), kAccountsFileName);
}

// A control file in version 3 means the year is converted: a journal that a run stopped just
// before deleting it left behind is dropped (the control file's read error then ends the run).
void ForgetJournalOfConvertedYear(RecordFile& control) {
  uint64_t bytes = 0;
  if (control.ByteSize(bytes) == kOk && ControlFileVersion(bytes) == 3 &&
      FileExists(kJournalFileName)) {
    (void)DeleteFile(kJournalFileName);  // one left behind is dropped again by the next run
  }
}

}  // namespace

void ConvertControlV3() {
  Upgrade23Run& run = Run23();
  MessageAreaState& area = MessageArea();
  area.MessageText1 =
      area.NormalEsc + "Processing " + area.HighEsc + "CONTROL" + area.NormalEsc + " file.";
  ShowMessage(area.MessageText1, area.PleaseWait);

  RecordFile control;
  CheckIO(control.Open(kControlFileName, kControlV2RecLen, FileAccess::kReadOnly),
          kControlFileName);
  ControlV2 v2;
  const int read = ReadControlV2(control, v2);
  if (read != kOk) ForgetJournalOfConvertedYear(control);
  CheckIO(read, kControlFileName);
  if (v2.VersionMajor == 3) {
    area.MessageText1 = "Convertion of Tallybooks' files has been done already";
    ShowMessage(area.MessageText1, "");
    throw ProgramStop{0};
  }
  LoadYearJournal(v2);

  PrintersFromControlV2(v2, run.config);
  run.control = ControlFromV2(v2);
  WriteAccountList(control, v2.RecordCount);
  CheckIO(control.Close(), kControlFileName);
}

void WriteControlV3() {
  // The new bytes go to a work file made durable, which then takes the old file's place; every
  // failure is reported under the control file's own name.
  ByteFile file;
  CheckIO(file.Create(kControlWorkName), kControlFileName);
  CheckIO(file.Write(&Run23().control, sizeof(ControlV3)), kControlFileName);
  CheckIO(file.Commit(), kControlFileName);
  CheckIO(file.Close(), kControlFileName);
  CheckIO(ReplaceFile(kControlWorkName, kControlFileName), kControlFileName);
  DeleteYearJournal();
}

}  // namespace tb
