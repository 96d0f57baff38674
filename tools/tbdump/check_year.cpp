/*
 * Checks a version 4 directory in two stages: each keyed file is loaded, which reports faults of
 * its container, and then the files are compared with each other. CheckYearV4 runs a comparison
 * only when the files it needs have loaded. The comparisons lean on KeyedContents::InUse to pass
 * over the header and free records, and on record numbers or keys to match one file with another.
 * CheckDataFilesV4 has only the first stage.
 */
#include "tools/tbdump/check_year.h"

#include <array>
#include <map>
#include <optional>

#include "data/accounts.h"
#include "data/bills.h"
#include "data/categories.h"
#include "data/inventory.h"
#include "data/phone.h"
#include "data/reminders.h"
#include "tools/tbdump/check_index.h"
#include "tools/tbdump/check_keyed.h"

namespace tb::dump {

namespace {

constexpr int kCategoryKeyLen = 2;
// The totals file holds one record more than this, its header.
constexpr int kSummaryTotals = 3;

// The file `name` of the directory read as a keyed file; a missing file is reported when it is
// `required`.
std::optional<KeyedContents> Load(const CheckPlace& at, const std::string& name, uint32_t recLen,
                                  bool required, KeyedKind kind = KeyedKind::kData) {
  // A missing file gives nothing whether or not it is required; `required` decides only if its
  // absence is reported.
  const std::optional<FoundFile> file = FindFile(at, name, required);
  if (!file) return std::nullopt;
  return LoadKeyed(*file, recLen, kind, at.report);
}

// The first character is the group's ordinal, not its number, and the second is the item number. A
// group record with ordinal 3 has ItemNo 0 and so the key 03 00; the zero byte is part of the
// string, whose length stays 2.
std::string CategoryKey(const std::array<uint8_t, 256>& groupOrder, const CategoryRecV4& rec) {
  return {static_cast<char>(groupOrder[rec.GroupNo]), static_cast<char>(rec.ItemNo)};
}

std::string GroupItem(const CategoryRecV4& rec) {
  return "group " + std::to_string(rec.GroupNo) + ", item " + std::to_string(rec.ItemNo);
}

// Every in-use category record has its key in the index, pointing at it; every index entry
// points at an in-use record whose key it is.
void CheckCategoryIndex(const KeyedContents& categories, const KeyedContents& index,
                        CheckReport& report) {
  // Filled in a pass of its own because an item record may stand before its group record in the
  // file. A group without a group record in use keeps ordinal 0.
  std::array<uint8_t, 256> groupOrder{};
  for (size_t recNo = 1; recNo < categories.Count(); ++recNo) {
    const auto rec = categories.As<CategoryRecV4>(recNo);
    if (categories.InUse(static_cast<int64_t>(recNo)) && rec.ItemNo == 0) {
      groupOrder[rec.GroupNo] = rec.GroupOrdinal;
    }
  }
  std::map<std::string, int32_t> indexed;
  for (const IndexEntry& entry : IndexInOrder(index, kCategoryKeyLen, report)) {
    // Entries are kept even when their record turns out wrong below, so the second pass can tell a
    // missing key from one that points elsewhere. For a repeated key emplace keeps the first
    // entry.
    indexed.emplace(entry.key, entry.dataRef);
    const std::string where = "item " + std::to_string(entry.item) + ": key " + KeyText(entry.key) +
                              " points at record " + std::to_string(entry.dataRef) + " of " +
                              categories.name;
    // InUse accepts any number and checks the range itself, so a dataRef straight from the index
    // can be given to it.
    if (!categories.InUse(entry.dataRef)) {
      const bool inside =
          entry.dataRef >= 1 && entry.dataRef < static_cast<int64_t>(categories.Count());
      report.Record(index.name, entry.page,
                    where + (inside ? ", a free record" : ", which the file does not have"));
      // As does not check the range, so an entry that failed InUse must not get that far.
      continue;
    }
    const auto rec = categories.As<CategoryRecV4>(static_cast<size_t>(entry.dataRef));
    if (CategoryKey(groupOrder, rec) != entry.key) {
      report.Record(index.name, entry.page,
                    where + ", whose key is " + KeyText(CategoryKey(groupOrder, rec)));
    }
  }
  // The other direction: the loop above cannot notice a record that no index entry mentions.
  for (size_t recNo = 1; recNo < categories.Count(); ++recNo) {
    if (!categories.InUse(static_cast<int64_t>(recNo))) continue;
    const auto rec = categories.As<CategoryRecV4>(recNo);
    const std::string key = CategoryKey(groupOrder, rec);
    const auto found = indexed.find(key);
    if (found == indexed.end()) {
      // If the key of record 12 is in the index but leads to record 9, the branch after this one
      // reports it, naming both numbers.
      report.Record(categories.name, static_cast<int64_t>(recNo),
                    GroupItem(rec) + ": its key " + KeyText(key) + " is not in " + index.name);
    } else if (found->second != static_cast<int32_t>(recNo)) {
      report.Record(categories.name, static_cast<int64_t>(recNo),
                    GroupItem(rec) + ": its key " + KeyText(key) + " in " + index.name +
                        " points at record " + std::to_string(found->second));
    }
  }
}

// Summary record i belongs to category record i: every category record in use has a summary
// record in use. (A summary file may hold one record more than the categories.)
void CheckSummaries(const KeyedContents& categories, const KeyedContents& summaries,
                    CheckReport& report) {
  for (size_t recNo = 1; recNo < categories.Count(); ++recNo) {
    if (!categories.InUse(static_cast<int64_t>(recNo))) continue;
    // Tested before InUse, which is false also for a number past the end, so that a missing
    // summary is not called a free one.
    if (recNo >= summaries.Count()) {
      report.Record(summaries.name, static_cast<int64_t>(recNo),
                    "missing: the summary of record " + std::to_string(recNo) + " of " +
                        categories.name + " (" + GroupItem(categories.As<CategoryRecV4>(recNo)) +
                        ")");
    } else if (!summaries.InUse(static_cast<int64_t>(recNo))) {
      report.Record(summaries.name, static_cast<int64_t>(recNo),
                    "free, but it is the summary of record " + std::to_string(recNo) + " of " +
                        categories.name + ", which is in use");
    }
  }
}

void CheckTotals(const KeyedContents& totals, CheckReport& report) {
  // Count() includes the header, so a right file has 4 records, and the message takes one off
  // again.
  if (totals.Count() != kSummaryTotals + 1) {
    report.File(totals.name, "holds " + std::to_string(totals.Count() - 1) + " totals, not " +
                                 std::to_string(kSummaryTotals));
  }
}

void CheckRegisterAccounts(const KeyedContents& accounts, const KeyedContents& registers,
                           CheckReport& report) {
  // Indexed by account number, one slot for each value a byte can have, so any AccountNo read from
  // a register entry is a valid index.
  std::array<bool, 256> listed{};
  for (size_t recNo = 1; recNo < accounts.Count(); ++recNo) {
    if (accounts.InUse(static_cast<int64_t>(recNo))) {
      listed[accounts.As<AccountV4>(recNo).AccountNo] = true;
    }
  }
  for (size_t recNo = 1; recNo < registers.Count(); ++recNo) {
    // Free register entries are passed over, as what they hold belongs to no account.
    if (!registers.InUse(static_cast<int64_t>(recNo))) continue;
    const uint8_t account = registers.As<RegisterEntryV4>(recNo).AccountNo;
    if (!listed[account]) {
      report.Record(registers.name, static_cast<int64_t>(recNo),
                    "account " + std::to_string(account) + " is not in " + accounts.name);
    }
  }
}

}  // namespace

// All files are loaded before any comparison, so faults of the containers come first in the
// report. Summary.Tot and Bills.Fil may be absent without a report.
void CheckYearV4(const CheckPlace& at) {
  CheckReport& report = at.report;
  const auto categories = Load(at, "Category.Fil", sizeof(CategoryRecV4), true);
  // The index has pages instead of data records: their length follows from the key length, and
  // kIndex leaves out the Status check.
  const auto index =
      Load(at, "Category.Idx", IndexRecLen(kCategoryKeyLen), true, KeyedKind::kIndex);
  const auto summaries = Load(at, "Summary.Fil", sizeof(SummaryRecV4), true);
  const auto totals = Load(at, "Summary.Tot", sizeof(SummaryRecV4), false);
  const auto accounts = Load(at, "Acc_Log.Fil", sizeof(AccountV4), true);
  const auto registers = Load(at, "Register.Fil", sizeof(RegisterEntryV4), true);
  Load(at, "Bills.Fil", sizeof(BillRecV4), false);
  if (categories && index) CheckCategoryIndex(*categories, *index, report);
  if (categories && summaries) CheckSummaries(*categories, *summaries, report);
  if (totals) CheckTotals(*totals, report);
  if (accounts && registers) CheckRegisterAccounts(*accounts, *registers, report);
}

void CheckDataFilesV4(const CheckPlace& at) {
  // The results are dropped, since loading alone reports the faults of the container.
  Load(at, "Tb_Phon1.Fil", sizeof(PhoneEntryRecV4), false);
  Load(at, "Tb_Phon2.Fil", sizeof(PhoneLineRecV4), false);
  Load(at, "Tb_Remin.Fil", sizeof(ReminderRecV4), false);
  Load(at, "Tb_Inven.Fil", sizeof(InventoryItemRecV4), false);
}

}  // namespace tb::dump
