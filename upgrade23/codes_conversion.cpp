// The category list and the summaries: Codes.fil and the version-2 Summary.Fil into Category.Fil
// (each group followed by its items), the parallel version-3 Summary.Fil and Summary.Tot.
#include <algorithm>
#include <vector>

#include "data/bcd10.h"
#include "data/record_io.h"
#include "platform/files.h"
#include "tui/dates.h"
#include "tui/file_tests.h"
#include "tui/io_check.h"
#include "tui/message_area.h"
#include "upgrade23/announced_count.h"
#include "upgrade23/converters.h"
#include "upgrade23/field_copy.h"
#include "upgrade23/progress.h"
#include "upgrade23/run_state.h"
#include "upgrade23/summary_files.h"

namespace tb {

namespace {

// The version-2 summary file, when there is one: N and the records it holds.
struct OldSummaries {
  RecordFile file;
  bool open = false;
  uint32_t count = 0;  // N
};

SummaryRecV3 ConvertSummary(const SummaryRecV2& v2) {
  SummaryRecV3 v3;
  ConvertMonthAmounts(reinterpret_cast<const uint8_t*>(&v2), reinterpret_cast<uint8_t*>(&v3));
  return v3;
}

// The summary of code record `i`: zero when the old file has none for it.
SummaryRecV3 SummaryOfCode(OldSummaries& old, uint32_t i) {
  if (!old.open || i > old.count) return ZeroSummary();
  SummaryRecV2 v2;
  CheckIO(ReadRecordAt(old.file, i, v2), kSummaryFileName);
  return ConvertSummary(v2);
}

void OpenOldSummaries(OldSummaries& old, std::array<SummaryRecV3, 3>& totals) {
  totals.fill(ZeroSummary());
  // A missing file means zero summaries; one that is there but cannot be opened stops the run
  // rather than lose its amounts.
  const int opened = old.file.Open(kSummaryFileName, sizeof(SummaryRecV2), FileAccess::kReadOnly);
  if (opened == kFileNotFound) return;
  CheckIO(opened, kSummaryFileName);
  old.open = true;
  SummaryHeaderV2 header;
  CheckIO(ReadRecordAt(old.file, 0, header), kSummaryFileName);
  old.count = AnnouncedCount(header.SummaryCount, kSummaryFileName);
  // The totals are records N + 1 to N + 3: read before any code, so that a count beyond the
  // file's end stops the run before a summary is converted.
  for (uint32_t t = 0; t < 3; ++t) {
    SummaryRecV2 v2;
    CheckIO(ReadRecordAt(old.file, old.count + 1 + t, v2), kSummaryFileName);
    totals[t] = ConvertSummary(v2);
  }
}

// K, the header's count of Codes.fil (the header included).
uint32_t ReadCodesCount(RecordFile& codes) {
  CodesHeaderV2 header;
  CheckIO(ReadRecordAt(codes, 0, header), kCodesFileName);
  return AnnouncedCount(header.RecordCount, kCodesFileName);
}

// Records 1 to K - 1, the codes, at their record numbers; one the file does not hold stops the
// run.
std::vector<CodeRecV2> ReadCodes(RecordFile& codes, uint32_t k) {
  std::vector<CodeRecV2> list(1);  // record 0, the header, holds no code
  for (uint32_t i = 1; i < k; ++i) {
    CheckIO(codes.Read(&list.emplace_back()), kCodesFileName);
  }
  return list;
}

// For each group number, the positions of its item records in file order: a group takes the
// first of them that lie after it, as many as it announces.
std::array<std::vector<uint32_t>, 256> ItemPositions(const std::vector<CodeRecV2>& list) {
  std::array<std::vector<uint32_t>, 256> positions;
  for (uint32_t j = 1; j < list.size(); ++j) {
    if (list[j].Kind == kCodeItem) positions[list[j].GroupNo].push_back(j);
  }
  return positions;
}

void WriteCategory(CategoryRecV3& rec, RecordFile& temp, const SummaryRecV3& summary) {
  CategoryFile& categories = Run23().categories;
  CheckIO(WriteRecordAt(temp, static_cast<uint32_t>(categories.count), summary),
          kTempSummaryFileName);
  CacheRecord(categories.count, rec, true);
  ++categories.count;
}

void ConvertGroup(const std::vector<CodeRecV2>& list,
                  const std::array<std::vector<uint32_t>, 256>& items, uint32_t i,
                  OldSummaries& old, RecordFile& temp) {
  const CodeRecV2& code = list[i];
  CategoryRecV3 group;
  group.GroupNo = code.GroupNo;
  group.Name = CarryCounted<20>(code.Name);
  group.GroupType = code.GroupType;
  const int32_t groupRecord = Run23().categories.count;
  WriteCategory(group, temp, SummaryOfCode(old, i));

  const std::vector<uint32_t>& mine = items[code.GroupNo];
  auto next = std::upper_bound(mine.begin(), mine.end(), i);
  for (int remaining = code.ItemCount; remaining > 0 && next != mine.end(); --remaining, ++next) {
    const CodeRecV2& itemCode = list[*next];
    ++group.ItemCount;
    CacheRecord(groupRecord, group, true);
    CategoryRecV3 item;
    item.ItemNo = itemCode.ItemNo;
    item.GroupNo = code.GroupNo;
    item.Name = CarryCounted<20>(itemCode.Name);
    item.ItemType = itemCode.ItemType;
    item.AccountNo = itemCode.AccountNo;
    WriteCategory(item, temp, SummaryOfCode(old, *next));
  }
}

void SetFiscalYearStart() {
  Upgrade23Run& run = Run23();
  DateRec start{run.fiscalYear, 1, 1, 0};
  int days = 0, status = 0;
  ValidateDate(start, days, status);
  run.control.FiscalYearStart = start;
}

// The version-3 summary file under its work name takes the old one's place.
void ReplaceSummaryFile() {
  CheckIO(ReplaceFile(kTempSummaryFileName, kSummaryFileName), kTempSummaryFileName);
}

// Codes.fil is deleted only once everything made from it is durable, and before the summary file
// is replaced: a stop after that point leaves no Codes.fil beside Category.Fil, which tells the
// next run that this step is done, and a Temp.Sum, when there is one, is complete.
bool FinishedByEarlierRun() {
  if (FileExists(kCodesFileName) || !FileExists(kCategoryFileName)) return false;
  if (FileExists(kTempSummaryFileName)) ReplaceSummaryFile();
  return true;
}

}  // namespace

void ConvertCodesAndSummary() {
  Upgrade23Run& run = Run23();
  MessageAreaState& area = MessageArea();
  area.MessageText1 = area.NormalEsc + "Processing " + area.HighEsc + "CODES" + area.NormalEsc +
                      " and " + area.HighEsc + "SUMMARY" + area.NormalEsc + " files.";
  ShowMessage(area.MessageText1, area.PleaseWait);
  SetFiscalYearStart();
  if (FinishedByEarlierRun()) return;

  RecordFile codes;
  CheckIO(codes.Open(kCodesFileName, sizeof(CodeRecV2), FileAccess::kReadOnly), kCodesFileName);
  const uint32_t k = ReadCodesCount(codes);

  CategoryFile& categories = run.categories;
  CheckIO(categories.file.Create(kCategoryFileName, sizeof(CategoryRecV3)), kCategoryFileName);
  categories.open = true;
  categories.count = 0;
  categories.cache.clear();

  OldSummaries old;
  OpenOldSummaries(old, categories.totals);
  RecordFile temp;
  CheckIO(temp.Create(kTempSummaryFileName, sizeof(SummaryRecV3)), kTempSummaryFileName);
  const std::vector<CodeRecV2> list = ReadCodes(codes, k);
  const auto items = ItemPositions(list);

  const auto last = static_cast<int32_t>(list.size()) - 1;
  for (uint32_t i = 1; i < list.size(); ++i) {
    ShowRecordProgress(static_cast<int32_t>(i), last);
    if (list[i].Kind == kCodeGroup) ConvertGroup(list, items, i, old, temp);
  }

  CheckIO(codes.Close(), kCodesFileName);
  CloseCategoryFile();
  WriteSummaryTotals();
  if (old.open) CheckIO(old.file.Close(), kSummaryFileName);
  CheckIO(temp.Commit(), kTempSummaryFileName);
  CheckIO(temp.Close(), kTempSummaryFileName);
  CheckIO(DeleteFile(kCodesFileName), kCodesFileName);
  ReplaceSummaryFile();
}

}  // namespace tb
