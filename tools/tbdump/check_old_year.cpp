/*
 * Checks the files of a version 3 or version 2 fiscal year, which carry no free chain or index to
 * verify. Each of the two entry points loads its files through LoadPlain and then compares counts
 * and lists across those that loaded. Files with nothing more to compare are loaded just for the
 * checks made on loading, and their contents are dropped. A file that does not load is passed over
 * by the later steps, so one bad file does not stop the rest. All findings go to the report
 * carried in the CheckPlace.
 */
#include "tools/tbdump/check_old_year.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "data/accounts.h"
#include "data/bills.h"
#include "data/categories.h"
#include "data/control_config.h"
#include "platform/dos_path.h"

namespace tb::dump {

namespace {

// Given as a number because the file's records are read as two types: ControlV2 for record 0 and
// AccountEntryV2 from kFirstAccountEntryV2 on.
constexpr uint32_t kControlV2RecLen = 65;
constexpr size_t kFirstAccountEntryV2 = 4;
// Version 3 keeps these totals in Summary.Tot, version 2 at the end of Summary.Fil.
constexpr size_t kSummaryTotals = 3;

// Copies no more than the shorter of the type and the record, so fields beyond the record's end
// keep their initial values. The caller must make sure that recNo is below Count().
template <typename Rec>
Rec RecordAs(const PlainContents& file, size_t recNo) {
  Rec rec{};
  std::memcpy(&rec, file.Record(recNo), std::min<size_t>(sizeof(Rec), file.recLen));
  return rec;
}

// A count from a header that says how many records of the file are in use.
void CheckCount(const PlainContents& file, const char* field, int64_t count, int64_t least,
                CheckReport& report) {
  // A count equal to the number of records is right: with `least` 1 and 10 records, 1 to 10 pass,
  // while 0 and 11 are reported.
  if (count < least || count > static_cast<int64_t>(file.Count())) {
    report.Record(file.name, 0,
                  std::string(field) + " is " + std::to_string(count) + ", but the file holds " +
                      std::to_string(file.Count()) + " records");
  }
}

void CheckRegisterOf(const CheckPlace& at, const PlainContents& list, size_t recNo,
                     uint8_t accountNo) {
  const std::string name = RegisterFileName(accountNo);
  // Looked up as not required, so that the missing register is reported here, against the record
  // that lists the account.
  if (!FindFile(at, name, false)) {
    at.report.Record(list.name, static_cast<int64_t>(recNo),
                     "account " + std::to_string(accountNo) + " has no register " + name);
  }
}

// Every register file of the directory, listed or not, in name order.
void CheckRegisterFiles(const CheckPlace& at, uint32_t registerRecLen) {
  // The names are collected and sorted first because a directory iterator gives them in no fixed
  // order, and the report should not depend on it.
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(at.dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (MatchesWildcard("Account.???", name) && entry.is_regular_file(ec)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) LoadPlain(at, name, registerRecLen, true);
}

// Each group record is followed by exactly its ItemCount item records of that group.
void CheckCategoryOrderV3(const PlainContents& categories, CheckReport& report) {
  size_t recNo = 0;
  while (recNo < categories.Count()) {
    const auto group = RecordAs<CategoryRecV3>(categories, recNo);
    if (group.ItemNo != 0) {
      report.Record(categories.name, static_cast<int64_t>(recNo),
                    "item " + std::to_string(group.ItemNo) + " of group " +
                        std::to_string(group.GroupNo) + " follows no group record of its own");
      // Moves on by one record only, so each stray item gets its own line in the report.
      ++recNo;
      continue;
    }
    size_t items = 0;
    // The run of items ends at the next group record, at an item of another group or at the end of
    // the file.
    while (recNo + 1 + items < categories.Count() &&
           RecordAs<CategoryRecV3>(categories, recNo + 1 + items).ItemNo != 0 &&
           RecordAs<CategoryRecV3>(categories, recNo + 1 + items).GroupNo == group.GroupNo) {
      ++items;
    }
    // Both too few and too many items are caught: an ItemCount of 3 followed by 2 items of the
    // group is reported once, at the group record.
    if (items != group.ItemCount) {
      report.Record(categories.name, static_cast<int64_t>(recNo),
                    "group " + std::to_string(group.GroupNo) + " says " +
                        std::to_string(group.ItemCount) + " items follow it, " +
                        std::to_string(items) + " do");
    }
    // Skips the items counted, not the ItemCount claimed, so a wrong count does not throw the walk
    // off the next group. A group at record 5 with 2 items leads to record 8.
    recNo += 1 + items;
  }
}

}  // namespace

void CheckYearV3(const CheckPlace& at) {
  CheckRegisterFiles(at, sizeof(RegisterEntryV3));
  LoadPlain(at, "Control.Fil", sizeof(ControlV3), true);
  LoadPlain(at, "Bills.Fil", sizeof(BillRecV3), false);
  if (const auto accounts = LoadPlain(at, "Accounts.Fil", sizeof(AccountV3), true)) {
    for (size_t recNo = 0; recNo < accounts->Count(); ++recNo) {
      CheckRegisterOf(at, *accounts, recNo, RecordAs<AccountV3>(*accounts, recNo).AccountNo);
    }
  }
  const auto categories = LoadPlain(at, "Category.Fil", sizeof(CategoryRecV3), true);
  const auto summaries = LoadPlain(at, "Summary.Fil", sizeof(SummaryRecV3), true);
  if (categories) CheckCategoryOrderV3(*categories, at.report);
  if (categories && summaries) {
    // Summaries and categories share record numbers, so the missing ones are the tail: 40
    // categories and 38 summaries give reports for 38 and 39.
    for (size_t recNo = summaries->Count(); recNo < categories->Count(); ++recNo) {
      at.report.Record(
          summaries->name, static_cast<int64_t>(recNo),
          "missing: the summary of record " + std::to_string(recNo) + " of " + categories->name);
    }
  }
  if (const auto totals = LoadPlain(at, "Summary.Tot", sizeof(SummaryRecV3), false);
      totals && totals->Count() != kSummaryTotals) {
    at.report.File(totals->name, "holds " + std::to_string(totals->Count()) + " totals, not " +
                                     std::to_string(kSummaryTotals));
  }
}

void CheckYearV2(const CheckPlace& at) {
  CheckRegisterFiles(at, sizeof(RegisterEntryV2));
  if (const auto control = LoadPlain(at, "Control.Fil", kControlV2RecLen, true);
      control && control->Count() > 0) {
    const int64_t count = RecordAs<ControlV2>(*control, 0).RecordCount;
    CheckCount(*control, "RecordCount", count, 1, at.report);
    // Bounded by the file as well as by the count, since a count that CheckCount has just reported
    // is still used here. A count of 8 covers records 4 to 7.
    for (size_t recNo = kFirstAccountEntryV2;
         static_cast<int64_t>(recNo) < count && recNo < control->Count(); ++recNo) {
      CheckRegisterOf(at, *control, recNo, RecordAs<AccountEntryV2>(*control, recNo).AccountNo);
    }
  }
  if (const auto codes = LoadPlain(at, "Codes.fil", sizeof(CodeRecV2), true);
      codes && codes->Count() > 0) {
    CheckCount(*codes, "the header's record count", RecordAs<CodesHeaderV2>(*codes, 0).RecordCount,
               1, at.report);
  }
  if (const auto summaries = LoadPlain(at, "Summary.Fil", sizeof(SummaryRecV2), false);
      summaries && summaries->Count() > 0) {
    // The summaries are records 1..N, the three totals follow them.
    const int64_t count = RecordAs<SummaryHeaderV2>(*summaries, 0).SummaryCount;
    // The header, the summaries and the totals: a count of 10 needs 1 + 10 + 3 = 14 records. A
    // longer file is accepted.
    const int64_t records = count + 1 + static_cast<int64_t>(kSummaryTotals);
    // A negative count is tested by itself because the sum could still fit: -2 would give 2
    // records.
    if (count < 0 || records > static_cast<int64_t>(summaries->Count())) {
      at.report.Record(summaries->name, 0,
                       "the header's count of summaries is " + std::to_string(count) +
                           ", so with the 3 totals the file would hold " + std::to_string(records) +
                           " records, but it holds " + std::to_string(summaries->Count()));
    }
  }
  if (const auto bills = LoadPlain(at, "Bills.Fil", sizeof(BillRecV2), false);
      bills && bills->Count() > 0) {
    CheckCount(*bills, "BillRecords", RecordAs<BillHeaderV2>(*bills, 0).BillRecords, 1, at.report);
  }
}

}  // namespace tb::dump
