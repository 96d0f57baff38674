/*
 * Writes a category file, accounts and their registers, runs CountCategoryUse and reads the
 * results back from the files. The fixture builds the inputs, and UseCounts extracts one count per
 * category record for comparison. Besides the counts, the tests cover the account entries, a
 * repeated run, missing or short summary files and a category file whose groups are out of order.
 */
#include "data/accounts.h"
#include "data/categories.h"
#include "upgrade23/converters.h"
#include "upgrade23/upgrade23_test_support.h"

namespace tb::testing23 {
namespace {

class CategoryUseTest : public ConverterTest {
 protected:
  // Groups 3 (items 1, 2) and 5 (item 1): records 0 to 4.
  void Categories() {
    std::vector<CategoryRecV3> recs(5);
    // A group record has ItemNo 0 and is followed by its items, so group 5 starts at record 0 + 2
    // + 1 = 3, where BuildGroupTables looks for it.
    recs[0].GroupNo = 3;
    recs[0].ItemCount = 2;
    recs[1].GroupNo = 3;
    recs[1].ItemNo = 1;
    recs[2].GroupNo = 3;
    recs[2].ItemNo = 2;
    recs[3].GroupNo = 5;
    recs[3].ItemCount = 1;
    recs[4].GroupNo = 5;
    recs[4].ItemNo = 1;
    Write("Category.Fil", FileOf(recs));
  }
  void Account(uint8_t number, uint8_t type, const std::vector<std::pair<int, int>>& categories) {
    AccountV3 a;
    a.AccountName = Text<20>("Account");
    a.AccountNo = number;
    a.AccountType = type;
    // These view positions lie beyond the registers written here, the longest of which has 8
    // entries, so the run has to reset them.
    a.ViewCurrent = 40;
    a.ViewFirst = 30;
    a.ViewLast = 45;
    accounts_.push_back(a);
    Write("Accounts.Fil", FileOf(accounts_));
    std::vector<RegisterEntryV3> entries;
    for (auto [group, item] : categories) {
      RegisterEntryV3 e;
      e.GroupNo = static_cast<uint8_t>(group);
      e.ItemNo = static_cast<uint8_t>(item);
      entries.push_back(e);
    }
    Write(RegisterFileName(number), FileOf(entries));
  }
  std::vector<int> UseCounts() {
    const std::string bytes = Read("Category.Fil");
    std::vector<int> counts;
    for (size_t r = 0; r + sizeof(CategoryRecV3) <= bytes.size(); r += sizeof(CategoryRecV3)) {
      CategoryRecV3 rec;
      std::memcpy(&rec, bytes.data() + r, sizeof rec);
      counts.push_back(rec.UseCount);
    }
    return counts;
  }
  std::vector<AccountV3> accounts_;
};

TEST_F(CategoryUseTest, OrdinaryAccountsCountOnTheirCategoryRecords) {
  Categories();
  // Group 0 counts nowhere, an unknown group nowhere; item 3 of group 3 lies past its items, on
  // the record of group 5; an item past the file's end counts nowhere.
  Account(1, kOrdinaryAccount, {{3, 0}, {3, 1}, {3, 1}, {0, 0}, {9, 1}, {3, 3}, {5, 1}, {5, 9}});
  // The entries of credit card and loan accounts must add nothing to the counts, though these
  // accounts still get their record counts.
  Account(2, kCreditCardAccount, {{3, 1}, {5, 1}});
  Account(4, kLoanAccount, {{3, 1}});
  Account(7, kOrdinaryAccount, {{5, 1}});
  Write("Summary.Fil", "");
  Write("Summary.Tot", std::string(3 * sizeof(SummaryRecV3), '\0'));

  CountCategoryUse();

  // Record 0 is hit by {3, 0}, record 1 twice by {3, 1}, record 3 by {3, 3} as 0 + 3, and record 4
  // by {5, 1} from accounts 1 and 7. {5, 9} would be record 12 of 5.
  EXPECT_EQ(UseCounts(), (std::vector{1, 2, 0, 1, 2}));
  // Every entry, whatever its type, gets its register's record count; a view past it is reset.
  const std::string list = Read("Accounts.Fil");
  for (size_t k = 0; k < accounts_.size(); ++k) {
    AccountV3 entry;
    std::memcpy(&entry, list.data() + k * sizeof entry, sizeof entry);
    // Indexed by position in the list, not by account number: the four accounts are numbers 1, 2,
    // 4 and 7.
    const int records = std::vector{8, 2, 1, 1}[k];
    EXPECT_EQ(static_cast<int>(entry.EntryCount), records);
    EXPECT_EQ(static_cast<int>(entry.ViewFirst), 0);
    EXPECT_EQ(static_cast<int>(entry.ViewLast), 0);
  }
}

TEST_F(CategoryUseTest, CountingAgainStartsFromZero) {
  Categories();
  Account(1, kOrdinaryAccount, {{3, 1}, {5, 0}});
  Write("Summary.Fil", "");
  Write("Summary.Tot", std::string(3 * sizeof(SummaryRecV3), '\0'));
  CountCategoryUse();
  const std::string once = Read("Category.Fil");
  // Drops the state in memory, so the second run has to start from the counts the first one left
  // in the file.
  ResetRun23();
  CountCategoryUse();
  EXPECT_EQ(Read("Category.Fil"), once);
  EXPECT_EQ(UseCounts(), (std::vector{0, 1, 0, 1, 0}));
}

TEST_F(CategoryUseTest, MissingSummaryFilesAreCreatedWithZeros) {
  Categories();
  Write("Accounts.Fil", "");
  Run23().fiscalYear = 1990;
  CountCategoryUse();
  EXPECT_EQ(Read("Summary.Fil"), std::string(6 * sizeof(SummaryRecV3), '\0'));
  EXPECT_EQ(Read("Summary.Tot"), std::string(3 * sizeof(SummaryRecV3), '\0'));
  EXPECT_EQ(Bytes(Run23().control.FiscalYearStart), Bytes(DateRec{1990, 1, 1, 1}));
  EXPECT_TRUE(Run23().categories.summary.IsOpen());
}

TEST_F(CategoryUseTest, BrokenOrderNeverLoopsNorPassesTheFile) {
  // Item records where groups should be, and a group announcing more items than the file holds.
  std::vector<CategoryRecV3> recs(300);
  for (size_t r = 0; r < recs.size(); ++r) {
    recs[r].GroupNo = static_cast<uint8_t>(r % 256);
    recs[r].ItemNo = r % 3 == 0 ? 0 : 1;
  }
  // The group at 297 announces 250 items, which takes the walk to record 548, past the 300 in the
  // file, and ends it.
  recs[297].ItemCount = 250;
  Write("Category.Fil", FileOf(recs));
  Account(1, kOrdinaryAccount, {{1, 0}, {255, 0}});
  CountCategoryUse();
  int ordinals = 0;
  for (uint8_t o : Run23().categories.groupIndex) ordinals = std::max<int>(ordinals, o);
  // Records 0, 3, 6 and so on up to 297 have ItemNo 0, which makes 100 groups; the walk steps over
  // the item records between them one at a time.
  EXPECT_EQ(ordinals, 100);
  EXPECT_EQ(Read("Category.Fil").size(), 300 * sizeof(CategoryRecV3));
}

TEST_F(CategoryUseTest, ShortTotalsFileStopsTheRun) {
  Categories();
  Write("Summary.Fil", "");
  Write("Summary.Tot", std::string(sizeof(SummaryRecV3), '\0'));
  EXPECT_EQ(Stopped(CountCategoryUse), "Error on File: Summary.Tot|Disk read error.");
}

}  // namespace
}  // namespace tb::testing23
