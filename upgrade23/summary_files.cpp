/*
 * Creates zero-filled summary files where they are missing and loads the three totals into the run
 * state. EnsureSummaryFiles drives the rest and needs the category count and the fiscal year set
 * beforehand. WriteSummaryTotals saves whatever totals the run state holds, so they must be filled
 * before it is called.
 */
#include "upgrade23/summary_files.h"

#include "data/record_io.h"
#include "tui/dates.h"
#include "tui/io_check.h"
#include "tui/message_area.h"
#include "upgrade23/run_state.h"

namespace tb {

const SummaryRecV3& ZeroSummary() {
  static const SummaryRecV3 kZero{};
  return kZero;
}

void WriteSummaryTotals() {
  RecordFile file;
  CheckIO(file.Create(kSummaryTotalsFileName, sizeof(SummaryRecV3)), kSummaryTotalsFileName);
  for (const SummaryRecV3& total : Run23().categories.totals) {
    CheckIO(file.Write(&total), kSummaryTotalsFileName);
  }
  CheckIO(file.Commit(), kSummaryTotalsFileName);
  CheckIO(file.Close(), kSummaryTotalsFileName);
}

void ReadSummaryTotals() {
  std::array<SummaryRecV3, 3>& totals = Run23().categories.totals;
  RecordFile file;
  const int opened = file.Open(kSummaryTotalsFileName, sizeof(SummaryRecV3));
  // Only a missing file is made anew; another failure goes to CheckIO, so an existing file is not
  // replaced by zeros.
  if (opened == kFileNotFound) {
    totals.fill(ZeroSummary());
    WriteSummaryTotals();
    CheckIO(file.Open(kSummaryTotalsFileName, sizeof(SummaryRecV3)), kSummaryTotalsFileName);
  } else {
    CheckIO(opened, kSummaryTotalsFileName);
  }
  for (uint32_t t = 0; t < 3; ++t) {
    CheckIO(ReadRecordAt(file, t, totals[t]), kSummaryTotalsFileName);
  }
  CheckIO(file.Close(), kSummaryTotalsFileName);
}

void EnsureSummaryFiles() {
  Upgrade23Run& run = Run23();
  CategoryFile& categories = run.categories;
  RecordFile& summary = categories.summary;
  const int opened = summary.Open(kSummaryFileName, sizeof(SummaryRecV3));
  if (opened == kFileNotFound) {
    CheckIO(summary.Create(kSummaryFileName, sizeof(SummaryRecV3)), kSummaryFileName);
    MessageAreaState& area = MessageArea();
    area.MessageText1 = area.NormalEsc + "Creating Summary files";
    ShowMessage(area.MessageText1, area.PleaseWait);
    DateRec start{run.fiscalYear, 1, 1, 0};
    int days = 0, status = 0;
    ValidateDate(start, days, status);
    run.control.FiscalYearStart = start;
    // The bound is inclusive: a count of 5 writes records 0 to 5, six in all.
    for (int32_t r = 0; r <= categories.count; ++r) {
      CheckIO(summary.Write(&ZeroSummary()), kSummaryFileName);
    }
    CheckIO(summary.Commit(), kSummaryFileName);
    CheckIO(summary.Close(), kSummaryFileName);
    // The zeros go to disk before ReadSummaryTotals runs below, or totals from an older
    // Summary.Tot would come back into memory.
    categories.totals.fill(ZeroSummary());
    WriteSummaryTotals();
  } else {
    CheckIO(opened, kSummaryFileName);
    CheckIO(summary.Close(), kSummaryFileName);
  }
  ReadSummaryTotals();
  // Both branches have closed the file, so this open serves a new and an existing one alike;
  // CloseRun23Files closes it.
  CheckIO(summary.Open(kSummaryFileName, sizeof(SummaryRecV3)), kSummaryFileName);
}

}  // namespace tb
