// The bills: Bills.Fil from 55-byte records after a header to 47-byte records without one,
// through Bill.New; the header's settings go into the control record.
#include "data/bcd10.h"
#include "data/bills.h"
#include "data/record_io.h"
#include "platform/files.h"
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

BillRecV3 BillFromV2(const BillRecV2& v2) {
  BillRecV3 v3;
  v3.Description = CarryCounted<20>(v2.Description);
  v3.BillCodeA = v2.BillCodeA;
  v3.BillCodeB = v2.BillCodeB;
  v3.DueDate = v2.DueDate;
  v3.PayByDate = v2.PayByDate;
  v3.AmountDue = BcdToReal(v2.AmountDue);
  v3.Balance = BcdToReal(v2.Balance);
  v3.BillCodeC = v2.BillCodeC;
  v3.BillCodeD = v2.BillCodeD;
  return v3;
}

void SettingsToControl(const YearJournalRec& rec) {
  ControlV3& control = Run23().control;
  control.BillsFlag = rec.billsFlag;
  control.BillsBlock = rec.billsBlock;
}

}  // namespace

void ConvertBillsV3() {
  MessageAreaState& area = MessageArea();
  area.MessageText1 =
      area.NormalEsc + "Processing " + area.HighEsc + "BILLS" + area.NormalEsc + " file.";
  ShowMessage(area.MessageText1, area.PleaseWait);

  YearJournalRec& rec = Run23().journal.rec;
  if (rec.billsReplaced) {
    // An earlier run wrote Bill.New and may have stopped while it took the old file's place.
    if (FileExists(kNewBillsFileName)) {
      CheckIO(ReplaceFile(kNewBillsFileName, kBillsFileName), kNewBillsFileName);
    }
    SettingsToControl(rec);
    return;
  }

  RecordFile bills;
  CheckIO(bills.Open(kBillsFileName, sizeof(BillRecV2), FileAccess::kReadOnly), kBillsFileName);
  BillHeaderV2 header;
  CheckIO(ReadRecordAt(bills, 0, header), kBillsFileName);
  // Records 1 to N - 1 are bills: one the file does not hold stops the run, with Bills.Fil as
  // it was and the work file as far as it got.
  const uint32_t n = AnnouncedCount(header.BillRecords, kBillsFileName);

  RecordFile fresh;
  CheckIO(fresh.Create(kNewBillsFileName, sizeof(BillRecV3)), kNewBillsFileName);
  const int32_t last = static_cast<int32_t>(n) - 1;
  for (uint32_t r = 1; r < n; ++r) {
    ShowRecordProgress(static_cast<int32_t>(r), last);
    BillRecV2 v2;
    CheckIO(ReadRecordAt(bills, r, v2), kBillsFileName);
    CheckIO(WriteRecordAt(fresh, r - 1, BillFromV2(v2)), kNewBillsFileName);
  }
  CheckIO(bills.Close(), kBillsFileName);
  CheckIO(fresh.Commit(), kNewBillsFileName);
  CheckIO(fresh.Close(), kNewBillsFileName);

  // The header's settings live only in the control record from now on, which is written at the
  // end of the run: the journal keeps them until then.
  rec.billsReplaced = 1;
  rec.billsFlag = header.BillSettingsByte;
  rec.billsBlock = header.BillSettingsBlock;
  SaveYearJournal();
  CheckIO(ReplaceFile(kNewBillsFileName, kBillsFileName), kNewBillsFileName);
  SettingsToControl(rec);
}

}  // namespace tb
