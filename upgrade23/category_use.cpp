// The usage counts of the categories: every transaction of every ordinary account counted on the
// category record of its group and item.
#include <algorithm>
#include <string>

#include "data/record_io.h"
#include "tui/io_check.h"
#include "tui/message_area.h"
#include "upgrade23/converters.h"
#include "upgrade23/progress.h"
#include "upgrade23/run_state.h"
#include "upgrade23/summary_files.h"

namespace tb {

namespace {

// Loads Category.Fil into the cache with every count at 0: a run stopped after its counting and
// run again counts from 0, not on top of its first count (a count the same run just wrote is 0
// already, so only those records are marked changed).
void LoadCategories() {
  CategoryFile& categories = Run23().categories;
  categories.open = false;
  CheckIO(categories.file.Open(kCategoryFileName, sizeof(CategoryRecV3)), kCategoryFileName);
  uint32_t records = 0;
  CheckIO(categories.file.Size(records), kCategoryFileName);
  categories.count = static_cast<int32_t>(std::min<uint32_t>(records, 0x7FFFFFFF));
  categories.cache.clear();
  categories.cache.resize((static_cast<size_t>(categories.count) + kCacheSlots - 1) / kCacheSlots);
  for (int32_t r = 0; r < categories.count; ++r) {
    CategoryRecV3 rec;
    CheckIO(categories.file.Read(&rec), kCategoryFileName);
    CategoryCacheNode& node = categories.cache[static_cast<size_t>(r) / kCacheSlots];
    if (rec.UseCount != 0) {
      rec.UseCount = 0;
      node.dirty |= static_cast<uint8_t>(1u << (r % kCacheSlots));
    }
    node.slots[r % kCacheSlots] = rec;
  }
  BuildGroupTables();
  EnsureSummaryFiles();
  categories.open = true;
}

void CountRegister(RecordFile& registerFile, uint32_t records, const std::string& name) {
  const int32_t last = static_cast<int32_t>(records) - 1;
  CategoryFile& categories = Run23().categories;
  CheckIO(registerFile.Seek(0), name);
  for (uint32_t r = 0; r < records; ++r) {
    ShowRecordProgress(static_cast<int32_t>(r), last);
    RegisterEntryV3 entry;
    CheckIO(registerFile.Read(&entry), name);
    CountUse(categories, entry.GroupNo, entry.ItemNo);
  }
}

}  // namespace

void CountCategoryUse() {
  Upgrade23Run& run = Run23();
  LoadCategories();
  OpenAccountList();
  MessageAreaState& area = MessageArea();
  for (int n = 1; n <= 255; ++n) {
    if (run.accounts.table[n] == -1) continue;
    RecordFile registerFile;
    AccountV3 entry;
    uint32_t records = 0;
    bool opened = false;
    OpenAccountRegisterV3(static_cast<uint8_t>(n), registerFile, entry, records, opened);
    if (entry.AccountType != kCreditCardAccount && entry.AccountType != kLoanAccount) {
      area.MessageText1 = area.NormalEsc + "Processing Account: " + area.HighEsc +
                          entry.AccountName.Str() + area.NormalEsc + " for " + area.HighEsc +
                          "Categories";
      CountRegister(registerFile, records, RegisterFileName(static_cast<uint8_t>(n)));
    }
    CloseAccountRegisterV3(registerFile, entry, opened);
  }
  CloseCategoryFile();
  // The entries now carry their registers' record counts; the list is closed made durable.
  CheckIO(run.accounts.file.Commit(), kAccountsFileName);
  CheckIO(run.accounts.file.Close(), kAccountsFileName);
}

}  // namespace tb
