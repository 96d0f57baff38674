/*
 * Runs the category conversion on small directories of version 3 files and compares whole files
 * and log lines with expected ones built by hand. A test writes its input with the record helpers,
 * calls ConvertCategoriesV4, then reads the results back. The expected bytes come from
 * KeyedFileBytes and KeyedSummaries, so a wrong record order or a single stray byte fails the
 * comparison. The log is checked too, because it shows which steps ran and in what order. The
 * cases go from a full conversion through missing, short and blocked files to repeated runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tui/file_tests.h"
#include "upgrade34/converters.h"
#include "upgrade34/keyed_sets.h"
#include "upgrade34/upgrade34_test_support.h"

namespace tb {
namespace {

// The value goes into the first slot of one array and its negative into slot 11 of the other, so a
// record that is swapped, shifted or cut short no longer matches its expected bytes. Summary(2)
// holds 2 in AmountsA[0] and -2 in AmountsB[11].
SummaryRecV3 Summary(double first) {
  SummaryRecV3 rec;
  rec.AmountsA[0] = Amount(first);
  rec.AmountsB[11] = Amount(-first);
  return rec;
}

// A converted summary record is the version 3 record unchanged behind four zero bytes. The totals
// file has the same form, so this serves for both.
std::string KeyedSummaries(const std::vector<SummaryRecV3>& records) {
  std::vector<std::string> bytes;
  for (const SummaryRecV3& rec : records) bytes.push_back(std::string(4, '\0') + BytesOf(rec));
  return KeyedFileBytes(kSummaryRecLen, bytes);
}

class CategoryConversionTest : public Upgrade34Test {
 protected:
  void WriteAccounts(const std::vector<AccountV3>& accounts) {
    WriteRecords(dir_, "Accounts.fil", accounts);
  }
  std::vector<AccountV3> Accounts() {
    const std::string bytes = ReadFileBytes(Path("Accounts.fil"));
    std::vector<AccountV3> accounts(bytes.size() / sizeof(AccountV3));
    std::copy_n(bytes.data(), accounts.size() * sizeof(AccountV3),
                reinterpret_cast<char*>(accounts.data()));
    return accounts;
  }
};

// The groups come as 9, 2, 5 so that file order differs from number order: the new ordinals must
// follow the file, giving 1, 2 and 3.
TEST_F(CategoryConversionTest, ConvertsCategoriesAndSummariesInOrder) {
  CategoryRecV3 group9 = Group(9, "Income", 0, 1);
  group9.UseCount = 0x0102;  // a group keeps no UseCount in version 4
  WriteRecords(
      dir_, "Category.FIL",
      std::vector<CategoryRecV3>{group9, Item(9, 1, "Salary", 0, 300), Group(2, "Food", 0, 0),
                                 Group(5, "Car", 1, 1), Item(5, 1, "Fuel", 0, 7)});
  WriteRecords(
      dir_, "Summary.FIL",
      std::vector<SummaryRecV3>{Summary(1), Summary(2), Summary(3), Summary(4), Summary(5)});
  WriteRecords(dir_, "Summary.TOT",
               std::vector<SummaryRecV3>{Summary(10), Summary(20), Summary(30)});
  WriteAccounts({Account(1, "Checking")});

  ConvertCategoriesV4();

  // A version 4 group holds its item count in UseCount: Income has one item, so 1 replaces the
  // 0x0102 set above, and Food gets 0.
  auto group = [](uint8_t groupNo, uint8_t ordinal, const char* name, uint8_t type, uint8_t items) {
    CategoryRecV4 rec;
    rec.GroupNo = groupNo;
    rec.GroupOrdinal = ordinal;
    rec.Name.Assign(name);
    rec.GroupType = type;
    rec.UseCount = items;
    return BytesOf(rec);
  };
  // An item, unlike a group, carries its use count over, and 300 needs more than one byte of the
  // field. GroupOrdinal is left alone here, since the position belongs to the group record.
  auto item = [](uint8_t groupNo, uint8_t itemNo, const char* name, uint16_t uses) {
    CategoryRecV4 rec;
    rec.GroupNo = groupNo;
    rec.ItemNo = itemNo;
    rec.ItemType = 1;
    rec.Name.Assign(name);
    rec.UseCount = uses;
    return BytesOf(rec);
  };
  // Each new file takes the old one's place under its spelling.
  EXPECT_EQ(ReadFileBytes(Path("Category.FIL")),
            KeyedFileBytes(kCategoryRecLen, {group(9, 1, "Income", 0, 1), item(9, 1, "Salary", 300),
                                             group(2, 2, "Food", 0, 0), group(5, 3, "Car", 1, 1),
                                             item(5, 1, "Fuel", 7)}));
  EXPECT_EQ(ReadFileBytes(Path("Summary.FIL")),
            KeyedSummaries({Summary(1), Summary(2), Summary(3), Summary(4), Summary(5)}));
  EXPECT_EQ(ReadFileBytes(Path("Summary.TOT")),
            KeyedSummaries({Summary(10), Summary(20), Summary(30)}));
  // Comparing the whole list also proves that no warning or error was logged between the steps.
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{"Processing Categories", "Processing Categories",
                                      "Processing Accounts", "Processing Summary File",
                                      "Processing Summary.TOT", "Done with Categories"}));
  // Neither the work files nor the renamed originals may stay behind; a leftover Category.OLD
  // would block a later conversion, as a test below shows.
  for (const char* gone :
       {"Category.OLD", "Summary.OLD", "Category.New", "Summary.New", "SumTotal.New"}) {
    EXPECT_FALSE(FileExists(gone)) << gone;
  }
}

// An item that names an account missing from Accounts.fil gets a list entry if a register file
// with that number exists. Accounts 6, 7 and 8 qualify; 1 is already listed, the second item for 6
// adds nothing, and 11 has no register.
TEST_F(CategoryConversionTest, AddsListEntriesForRegistersTheListLacks) {
  WriteRecords(dir_, "Category.FIL",
               std::vector<CategoryRecV3>{
                   Group(1, "Banks", 0, 3), Item(1, 1, "Checking", 1),  // listed
                   Item(1, 2, "Savings", 6),                            // register only
                   Item(1, 3, "Savings again", 6),                      // the same account
                   Group(2, "Credit Cards", 2, 1), Item(2, 1, "Visa", 7), Group(4, "Loans", 4, 2),
                   Item(4, 1, "Car loan", 8), Item(4, 2, "No register", 11)});
  // An empty file, not a missing one, keeps the file-not-found error out of the log compared
  // below.
  WriteRecords(dir_, "Summary.FIL", std::vector<SummaryRecV3>{});
  WriteAccounts({Account(1, "Checking")});
  // The number of records in a register becomes the EntryCount of the new entry: three for account
  // 6, none for 7 and one for 8.
  WriteRecords(dir_, "Account.006",
               std::vector<RegisterEntryV3>(3, Entry(Date(1990, 1, 1), "x", 0, 0, 1)));
  WriteRecords(dir_, "Account.007", std::vector<RegisterEntryV3>{});
  WriteRecords(dir_, "Account.008", std::vector<RegisterEntryV3>(1));

  ConvertCategoriesV4();

  // Builds the complete expected entry, because the byte comparison also covers the fields that
  // are not set here. The account type follows the type of the group: 0 gives an ordinary account,
  // 2 a credit card and 4 a loan.
  auto added = [](const char* name, uint8_t accountNo, uint8_t type, uint8_t group, uint8_t item,
                  int16_t entries) {
    AccountV3 rec{};
    rec.AccountName.Assign(name);
    rec.NumberText.Assign(std::string(16, ' '));
    rec.AccountNo = accountNo;
    rec.LinkGroupNo = group;
    rec.LinkItemNo = item;
    rec.EntryCount = entries;
    rec.AccountType = type;
    // The view positions start at 1 even for account 7, whose register holds no entries.
    rec.ViewLast = rec.ViewFirst = rec.ViewCurrent = 1;
    rec.AccountOption = 1;
    return BytesOf(rec);
  };
  // New entries are appended behind the existing one, in the order of the category file. The
  // credit card entry takes the name of its group, Credit Cards, and not that of the item Visa,
  // yet it still links to item 1.
  EXPECT_EQ(ReadFileBytes(Path("Accounts.fil")),
            BytesOf(Account(1, "Checking")) + added("Savings", 6, kOrdinaryAccount, 1, 2, 3) +
                added("Credit Cards", 7, kCreditCardAccount, 2, 1, 0) +
                added("Car loan", 8, kLoanAccount, 4, 1, 1));
  const std::vector<std::string> log = LogLines();
  // Each added entry logs its own block of four lines, the empty one included. With no Summary.TOT
  // in the directory there is no line for the totals.
  const std::vector<std::string> expected = {
      "Processing Categories",
      "Processing Categories",
      "Processing Accounts",
      "",
      kWarningBannerLine,
      "Cross reference error in categories and accounts <Savings>",
      "Creating Record on ACCOUNTS.FIL for Account.006",
      "",
      kWarningBannerLine,
      "Cross reference error in categories and accounts <Credit Cards>",
      "Creating Record on ACCOUNTS.FIL for Account.007",
      "",
      kWarningBannerLine,
      "Cross reference error in categories and accounts <Car loan>",
      "Creating Record on ACCOUNTS.FIL for Account.008",
      "Processing Summary File",
      "Done with Categories"};
  EXPECT_EQ(log, expected);
}

TEST_F(CategoryConversionTest, MissingFiles) {
  // No category file: one error, and the summaries wait too.
  WriteRecords(dir_, "Summary.FIL", std::vector<SummaryRecV3>{Summary(1)});
  ConvertCategoriesV4();
  EXPECT_EQ(LogLines(), ErrorLines("Cannot find Category.FIL"));
  // The plain bytes, without the four zero bytes in front, show that the summary file is still in
  // version 3.
  EXPECT_EQ(ReadFileBytes(Path("Summary.FIL")), BytesOf(Summary(1)));

  // No summary file: an empty one; no totals file: none made; a summary file of fewer than three
  // totals: zero totals for the rest.
  std::filesystem::remove(Path("Summary.FIL"));
  WriteRecords(dir_, "Category.FIL", std::vector<CategoryRecV3>{Group(1, "G", 0, 0)});
  WriteAccounts({});
  // With a new log the lines of the second run can be addressed from index 0; the error lines of
  // the first run would shift them.
  ASSERT_EQ(Run34().conversionLog.Create("TB.LOG"), kOk);
  ConvertCategoriesV4();
  // There is no old file whose spelling could be kept, so the new one is named Summary.Fil,
  // although the logged error spells it Summary.FIL.
  EXPECT_EQ(ReadFileBytes(Path("Summary.Fil")), KeyedSummaries({}));
  EXPECT_FALSE(FileExists("Summary.Tot"));
  const std::vector<std::string> log = LogLines();
  // Three progress lines take indexes 0 to 2. The error block then starts with its empty line at
  // 3, has its text at 5, and the summary step goes on after it at 6.
  EXPECT_EQ(log[3], "");
  EXPECT_EQ(log[5], "Error: File not found. on file <Summary.FIL>");
  EXPECT_EQ(log[6], "Processing Summary File");
  EXPECT_EQ(log.back(), "Done with Categories");
}

TEST_F(CategoryConversionTest, ShortTotalsGetZeroRecords) {
  WriteRecords(dir_, "Category.FIL", std::vector<CategoryRecV3>{Group(1, "G", 0, 0)});
  WriteRecords(dir_, "Summary.FIL", std::vector<SummaryRecV3>{Summary(1)});
  // Two whole records and seven bytes of a third: the incomplete tail is dropped, not padded out,
  // so the third total comes out as a zero record.
  WriteFileBytes(Path("Summary.TOT"), BytesOf(Summary(10)) + BytesOf(Summary(20)) + "partial");
  WriteAccounts({});
  ConvertCategoriesV4();
  EXPECT_EQ(ReadFileBytes(Path("Summary.TOT")),
            KeyedSummaries({Summary(10), Summary(20), SummaryRecV3{}}));
  EXPECT_EQ(LogLines().back(), "Done with Categories");
}

TEST_F(CategoryConversionTest, AnOldFileInTheWayStopsTheConversion) {
  const std::string categories = Bytes(std::vector<CategoryRecV3>{Group(1, "G", 0, 0)});
  WriteFileBytes(Path("Category.FIL"), categories);
  WriteFileBytes(Path("Category.OLD"), "someone's file");
  WriteAccounts({});
  ConvertCategoriesV4();
  // Only one progress line is expected: the failed rename ends the conversion before the accounts
  // and the summaries are reached.
  std::vector<std::string> expected = {"Processing Categories"};
  for (const std::string& line : ErrorLines("Cannot rename Category.FIL to Category.OLD")) {
    expected.push_back(line);
  }
  EXPECT_EQ(LogLines(), expected);
  // Both files must keep their bytes: the existing Category.OLD is not overwritten, and the
  // original stays in version 3 under its own name.
  EXPECT_EQ(ReadFileBytes(Path("Category.FIL")), categories);
  EXPECT_EQ(ReadFileBytes(Path("Category.OLD")), "someone's file");
}

// What a second run finds after the first stopped: files already in version 4 stay as they are,
// and a file whose replacement had not happened yet is converted again over its stale work file.
TEST_F(CategoryConversionTest, ASecondRunLeavesConvertedFilesAlone) {
  WriteRecords(dir_, "Category.Fil", std::vector<CategoryRecV3>{Group(1, "G", 0, 0)});
  const std::string summariesV3 = Bytes(std::vector<SummaryRecV3>{Summary(1)});
  WriteFileBytes(Path("Summary.Fil"), summariesV3);
  WriteRecords(dir_, "Summary.Tot", std::vector<SummaryRecV3>(3, Summary(2)));
  WriteAccounts({});
  ConvertCategoriesV4();
  // The output of the first run is the reference for the second, which must end with the same
  // three files.
  const std::string categories = ReadFileBytes(Path("Category.Fil"));
  const std::string summaries = ReadFileBytes(Path("Summary.Fil"));
  const std::string totals = ReadFileBytes(Path("Summary.Tot"));

  // Stopped while the summary file's work file was written.
  WriteFileBytes(Path("Summary.Fil"), summariesV3);
  WriteFileBytes(Path("Summary.New"), "half");
  ASSERT_EQ(Run34().conversionLog.Create("TB.LOG"), kOk);
  ConvertCategoriesV4();

  // A file already in version 4 is logged as Converted instead of Processing. No accounts line
  // appears, because that step is not repeated when the categories are already converted.
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{"Converted Category.Fil", "Processing Summary File",
                                      "Converted Summary.Tot", "Done with Categories"}));
  EXPECT_EQ(ReadFileBytes(Path("Category.Fil")), categories);
  EXPECT_EQ(ReadFileBytes(Path("Summary.Fil")), summaries);
  EXPECT_EQ(ReadFileBytes(Path("Summary.Tot")), totals);
  EXPECT_FALSE(FileExists("Summary.New"));
}

// Summaries kept in version 3 by someone's Summary.OLD: once that file is gone, a later run
// converts them in the directory that counts as converted.
TEST_F(CategoryConversionTest, SummariesLeftInVersion3AreConvertedLater) {
  WriteRecords(dir_, "Category.Fil", std::vector<CategoryRecV3>{Group(1, "G", 0, 0)});
  WriteRecords(dir_, "Summary.Fil", std::vector<SummaryRecV3>{Summary(1)});
  WriteRecords(dir_, "Summary.Tot", std::vector<SummaryRecV3>(3, Summary(2)));
  WriteAccounts({});
  // Put there before the first run, so that the categories are converted while the summaries have
  // to stay in version 3.
  WriteFileBytes(Path("Summary.OLD"), "someone's file");
  ConvertCategoriesV4();
  ConvertSummariesLeftInVersion3();  // still in the way
  EXPECT_EQ(ReadFileBytes(Path("Summary.Fil")), Bytes(std::vector<SummaryRecV3>{Summary(1)}));

  std::filesystem::remove(Path("Summary.OLD"));
  ConvertSummariesLeftInVersion3();
  EXPECT_EQ(ReadFileBytes(Path("Summary.Fil")), KeyedSummaries({Summary(1)}));
  EXPECT_EQ(ReadFileBytes(Path("Summary.Tot")),
            KeyedSummaries({Summary(2), Summary(2), Summary(2)}));
  const std::vector<std::string> log = LogLines();
  // The earlier calls wrote to the same log, so only its last two lines are compared. Both names
  // appear in them, which shows that the totals had been held back together with the summaries.
  EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()),
            (std::vector<std::string>{"Processing Summary File", "Processing Summary.TOT"}));
}

}  // namespace
}  // namespace tb
