/*
 * Runs ConvertAccountsV4 on small data directories and checks Register.Fil, Acc_Log.Fil, the log
 * and which version-3 files are left. A category file in version-4 form must be there before the
 * call, since each record's group and item are looked up in it; WriteCategories writes one
 * directly, and the last test gets it from ConvertCategoriesV4. Tests that make a second run in
 * the same process first create a new log and preset the keyed sets again, because the runs share
 * Run34() and Sets34().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tui/file_tests.h"
#include "upgrade34/converters.h"
#include "upgrade34/keyed_sets.h"
#include "upgrade34/upgrade34_test_support.h"

namespace tb {
namespace {

// WriteCategories gives each of these groups a GroupType equal to its number; the converter picks
// the kind of matching by that type, not by the number.
constexpr uint8_t kCards = 2, kTransfers = 3, kLoans = 4;

// Makes the group's own record, which the converter looks up as item 0 of the group; ItemNo is
// therefore left at its initial value.
CategoryRecV4 GroupV4(uint8_t groupNo, uint8_t ordinal, uint8_t groupType) {
  CategoryRecV4 rec;
  rec.GroupNo = groupNo;
  rec.GroupOrdinal = ordinal;
  rec.GroupType = groupType;
  rec.Name.Assign("Group");
  return rec;
}

// GroupType is not set: the converter takes the type from the group's record and needs from the
// item's record no more than that it exists.
CategoryRecV4 ItemV4(uint8_t groupNo, uint8_t itemNo) {
  CategoryRecV4 rec;
  rec.GroupNo = groupNo;
  rec.ItemNo = itemNo;
  rec.Name.Assign("Item");
  return rec;
}

class RegisterConversionTest : public Upgrade34Test {
 protected:
  // Household (1; items 1, 2), card payments (2; items 1 and 2), transfers (3; items 1 and 2),
  // loan payments (4; item 1).
  void WriteCategories() {
    std::vector<std::string> records;
    // Group 8 and item 5 of group 1 are absent on purpose: the cases of unknown categories below
    // use them.
    for (const CategoryRecV4& rec :
         {GroupV4(1, 1, 0), ItemV4(1, 1), ItemV4(1, 2), GroupV4(kCards, 2, 2), ItemV4(kCards, 1),
          ItemV4(kCards, 2), GroupV4(kTransfers, 3, 3), ItemV4(kTransfers, 1),
          ItemV4(kTransfers, 2), GroupV4(kLoans, 4, 4), ItemV4(kLoans, 1)}) {
      records.push_back(BytesOf(rec));
    }
    WriteFileBytes(Path("Category.Fil"), KeyedFileBytes(kCategoryRecLen, records));
  }

  void WriteRegister(uint8_t accountNo, const std::vector<RegisterEntryV3>& entries) {
    WriteRecords(dir_, RegisterFileName(accountNo), entries);
  }

  std::vector<RegisterEntryV4> Registers() {
    return ReadKeyedRecords<RegisterEntryV4>(dir_, "Register.Fil");
  }

  // The log's lines after the error message `text` whose detail line names `description`.
  bool LoggedAsUnplaced(const std::vector<std::string>& log, std::string_view text,
                        std::string_view description) {
    // ConvertRegister logs the error text and then the record's detail line, so the description is
    // looked for in line i + 1 alone. The bound `i + 1 < log.size()` keeps that line in range and
    // makes an empty log give false.
    for (size_t i = 0; i + 1 < log.size(); ++i) {
      if (log[i] == text && log[i + 1].find(description) != std::string::npos) return true;
    }
    return false;
  }
};

// The matching cases of transfers, credit-card and loan payments, one record each, all in one
// directory: 1 checking, 4 a credit card (linked to card item 1), 6 savings, 9 a car loan (loan
// item 1).
struct MatchCase {
  const char* what;
  uint8_t accountNo;
  // Its Description is also the key by which the test finds the record in Register.Fil or in the
  // log, so each case needs a description of its own.
  RegisterEntryV3 entry;
  // Written: the counter fields expected; otherwise the error text logged.
  bool written;
  // For a matched transfer these come from the receiving record: its account, group, item, mark
  // and state. For a card or loan payment the account is the card or loan, the group and item are
  // those of the payment, and mark and state are 0.
  uint8_t counterAccount, counterGroup, counterItem, counterMark, counterState;
  const char* error;
};

TEST_F(RegisterConversionTest, MatchesTransfersAndPaymentsToTheOtherSide) {
  const DateRec mar3 = Date(1989, 3, 3);
  RegisterEntryV3 zeroWithFraction = Entry(Date(1989, 6, 1), "in zero", kTransfers, 2, 0, 1, 2);
  // Its partner "out zero" has a plain 0 as amount. Were the bytes compared instead of the values,
  // that paying record would find no receipt and would be logged rather than written.
  zeroWithFraction.Amount.bytes = {0, 0x12, 0x34, 0, 0, 0x80};  // exponent 0: the value 0
  RegisterEntryV3 otherWeekday = Entry(Date(1989, 7, 1), "in weekday", kTransfers, 2, 7, 3, 4);
  // Set on the receipt alone; "out weekday" keeps the weekday that Date gave it, and the two must
  // still match.
  otherWeekday.EntryDate.Weekday = 5;

  // Example: "to savings" pays 100 from account 1 with item 1, and "from checking" in account 6
  // receives 100 on the same day with item 2, mark 5 and state 6. The first is written with
  // counter fields 6, 3, 2, 5, 6; the second is logged as processed before. A receiving record is
  // never written, even when no payment matches it, as "self in" and "in 8" show. Of the two
  // receipts of 20, the first supplies the mark and state, 8 and 9. A receipt in the paying
  // account itself does not count.
  const std::vector<MatchCase> cases = {
      {"card payment from checking", 1, Entry(mar3, "pay card", kCards, 1, -50), true, 4, kCards, 1,
       0, 0, ""},
      {"the same payment in the card", 4, Entry(mar3, "card paid", kCards, 1, 50), false, 0, 0, 0,
       0, 0, "Credit Card payment processed before"},
      {"card item no account carries", 1, Entry(mar3, "pay amex", kCards, 2, -5), false, 0, 0, 0, 0,
       0, "Could not find the corresponding matching record of "},
      {"transfer out, checking to savings", 1, Entry(mar3, "to savings", kTransfers, 1, 100), true,
       6, kTransfers, 2, 5, 6, ""},
      {"its receiving side", 6, Entry(mar3, "from checking", kTransfers, 2, 100, 5, 6), false, 0, 0,
       0, 0, 0, "Transfers-IN processed before"},
      {"transfer out to a lower account", 6,
       Entry(Date(1989, 4, 1), "to checking", kTransfers, 1, 20), true, 1, kTransfers, 2, 8, 9, ""},
      {"first of two receipts", 1, Entry(Date(1989, 4, 1), "in first", kTransfers, 2, 20, 8, 9),
       false, 0, 0, 0, 0, 0, "Transfers-IN processed before"},
      {"second of two receipts", 1, Entry(Date(1989, 4, 1), "in second", kTransfers, 2, 20, 1, 1),
       false, 0, 0, 0, 0, 0, "Transfers-IN processed before"},
      {"receipt in the paying account only", 1,
       Entry(Date(1989, 5, 1), "to self", kTransfers, 1, 30), false, 0, 0, 0, 0, 0,
       "Could not find the corresponding matching record of "},
      {"its receipt", 1, Entry(Date(1989, 5, 1), "self in", kTransfers, 2, 30), false, 0, 0, 0, 0,
       0, "Transfers-IN processed before"},
      {"zero amounts compare by value", 6, Entry(Date(1989, 6, 1), "out zero", kTransfers, 1, 0),
       true, 1, kTransfers, 2, 1, 2, ""},
      {"a zero of other bytes", 1, zeroWithFraction, false, 0, 0, 0, 0, 0,
       "Transfers-IN processed before"},
      {"weekdays are not compared", 6, Entry(Date(1989, 7, 1), "out weekday", kTransfers, 1, 7),
       true, 1, kTransfers, 2, 3, 4, ""},
      {"a receipt on another weekday", 1, otherWeekday, false, 0, 0, 0, 0, 0,
       "Transfers-IN processed before"},
      {"other amount is no match", 1, Entry(Date(1989, 8, 1), "out 8", kTransfers, 1, 8.01), false,
       0, 0, 0, 0, 0, "Could not find the corresponding matching record of "},
      {"receipt of another amount", 6, Entry(Date(1989, 8, 1), "in 8", kTransfers, 2, 8), false, 0,
       0, 0, 0, 0, "Transfers-IN processed before"},
      {"loan payment from checking", 1, Entry(mar3, "pay loan", kLoans, 1, -70), true, 9, kLoans, 1,
       0, 0, ""},
      {"the same payment in the loan", 9, Entry(mar3, "loan paid", kLoans, 1, 70), false, 0, 0, 0,
       0, 0, "Loan payment processed before"},
      {"an ordinary category", 1, Entry(mar3, "groceries", 1, 2, -12.34), true, 0, 0, 0, 0, 0, ""},
      {"no category", 1, Entry(mar3, "no category", 0, 0, 1), true, 0, 0, 0, 0, 0, ""},
      {"unknown group", 1, Entry(mar3, "unknown group", 8, 1, 1), false, 0, 0, 0, 0, 0,
       "Unknown Group/Item Number "},
      {"unknown item of a known group", 6, Entry(mar3, "unknown item", 1, 5, 1), false, 0, 0, 0, 0,
       0, "Unknown Group/Item Number "},
  };

  WriteCategories();
  // The card's link item is 3: the credit-card rule makes it 1 before any register is read.
  WriteRecords(dir_, "Accounts.fil",
               std::vector<AccountV3>{Account(1, "Checking"),
                                      Account(4, "Visa", kCreditCardAccount, kCards, 3),
                                      Account(6, "Savings", kOrdinaryAccount, kTransfers, 9),
                                      Account(9, "Car", kLoanAccount, kLoans, 1)});
  for (uint8_t accountNo : {1, 4, 6, 9}) {
    std::vector<RegisterEntryV3> entries;
    // Each register keeps the order of the table, which decides that "in first" comes before "in
    // second".
    for (const MatchCase& c : cases) {
      if (c.accountNo == accountNo) entries.push_back(c.entry);
    }
    WriteRegister(accountNo, entries);
  }

  // Registers are converted in ascending account number, but the receipts of all listed accounts
  // are gathered when the first paying transfer is placed. So account 1 finds its receipt in
  // account 6 before that register is converted, and account 6 finds its own in account 1
  // afterwards.
  ConvertAccountsV4();

  const std::vector<RegisterEntryV4> written = Registers();
  const std::vector<std::string> log = LogLines();
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto found = std::find_if(written.begin(), written.end(), [&](const RegisterEntryV4& r) {
      return r.Description.View() == c.entry.Description.View();
    });
    if (!c.written) {
      EXPECT_EQ(found, written.end());
      EXPECT_TRUE(LoggedAsUnplaced(log, c.error, c.entry.Description.View()));
      continue;
    }
    // An assertion that ends the test, because the lines below dereference `found`.
    ASSERT_NE(found, written.end());
    EXPECT_EQ(found->AccountNo, c.accountNo);
    EXPECT_EQ(found->CounterAccountNo, c.counterAccount);
    EXPECT_EQ(found->CounterGroupNo, c.counterGroup);
    EXPECT_EQ(found->CounterItemNo, c.counterItem);
    EXPECT_EQ(found->CounterMark, c.counterMark);
    EXPECT_EQ(found->CounterState, c.counterState);
  }
}

// Accounts 1, 4 and 9 (gaps in the numbers), 4 without its register; registers of unlisted
// accounts 12 (two records) and 13 (empty).
TEST_F(RegisterConversionTest, ConvertsTheDirectoryAndReportsWhatItCannotPlace) {
  WriteCategories();
  AccountV3 flagged = Account(9, "Flagged", kLoanAccount);
  // A loan account would get type 3 in version 4; a nonzero AccountFlag makes it 0.
  flagged.AccountFlag = 1;
  // Type 5 is none of the three known account types, so it becomes 0 as well.
  AccountV3 oddType = Account(4, "Odd", 5);
  WriteRecords(dir_, "Accounts.fil",
               std::vector<AccountV3>{Account(1, "Checking"), oddType, flagged});
  const RegisterEntryV3 rent = Entry(Date(1990, 1, 31), "Rent", 1, 1, -1234.5, 3, 4);
  WriteRegister(1, {rent});
  WriteRegister(9, {});
  // The dump of an unlisted register looks up no categories, so group 12, which does not exist,
  // raises no error, and month 13 is printed as asterisks.
  WriteRegister(12, {Entry(Date(1990, 2, 5), "Lost one", 1, 2, 5),
                     Entry(Date(1990, 13, 5), "Lost two", 12, 3, -7)});
  // An empty register still gets its heading in the log and is deleted, with no record lines
  // between.
  WriteRegister(13, {});

  ConvertAccountsV4();

  // Starts from all zeros, since a record of an ordinary group has no other side and its counter
  // fields stay 0. The whole file is compared byte for byte, so a stray value in any field would
  // show.
  RegisterEntryV4 expected{};
  expected.EntryDate = rent.EntryDate;
  expected.Description.Assign("Rent");
  expected.Amount = rent.Amount;
  expected.AccountNo = 1;
  expected.GroupNo = 1;
  expected.ItemNo = 1;
  expected.Balance = rent.Balance;
  expected.EntryMark = 3;
  expected.EntryState = 4;
  EXPECT_EQ(ReadFileBytes(Path("Register.Fil")),
            KeyedFileBytes(kRegisterRecLen, {BytesOf(expected)}));

  const std::vector<AccountV4> accounts = ReadKeyedRecords<AccountV4>(dir_, "Acc_Log.Fil");
  ASSERT_EQ(accounts.size(), 3u);
  // ListOrder counts the listed accounts without gaps, 1, 2, 3, while the account numbers are 1, 4
  // and 9. Account 4 has an entry although its register is missing.
  const uint8_t listOrders[] = {1, 2, 3}, types[] = {1, 0, 0}, numbers[] = {1, 4, 9};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(accounts[i].AccountNo, numbers[i]);
    EXPECT_EQ(accounts[i].ListOrder, listOrders[i]);
    EXPECT_EQ(accounts[i].AccountTypeV4, types[i]);
  }
  AccountV4 checking{};
  checking.AccountName.Assign("Checking");
  checking.NumberText.Assign("12-345");
  checking.AccountNo = 1;
  checking.ListOrder = 1;
  checking.AccountTypeV4 = 1;
  checking.Balance = Amount(250.5);
  checking.AccountOption = 7;
  EXPECT_EQ(BytesOf(accounts[0]), BytesOf(checking));

  // The text "Account processed" ends in a line break of its own, which gives the empty line after
  // it; an error adds another empty line and the banner before its text. Account.004 has no
  // "Processing" line because that is logged once the register is open. The "deleted" lines come
  // before "Processing Accounts.FIL", as they are logged with the dump, while the files themselves
  // go after Acc_Log.Fil has its name.
  const std::vector<std::string> expectedLog = {
      "Processing Accounts",
      "* * * * Processing Checking",
      "Account processed",
      "",
      "",
      kErrorBannerLine,
      "Error: File not found. on file <Account.004>",
      "* * * * Processing Flagged",
      "Account processed",
      "",
      "",
      kErrorBannerLine,
      "",
      "File: Account.012 was not converted since it was not in the ACCOUNTS.FIL",
      "Converting its contents in ASCII",
      "  05/Feb/90  Lost one   1:002         5.00",
      "  05/***/90  Lost two  12:003        -7.00",
      "File Account.012 deleted",
      "",
      kErrorBannerLine,
      "",
      "File: Account.013 was not converted since it was not in the ACCOUNTS.FIL",
      "Converting its contents in ASCII",
      "File Account.013 deleted",
      "Processing Accounts.FIL",
      "Done with Accounts",
  };
  EXPECT_EQ(LogLines(), expectedLog);
  // That these are gone also shows that the missing Account.004 did not count as a failure, which
  // would have kept every version-3 file. Acc_Log.New is the work name that Acc_Log.Fil is written
  // under.
  for (const char* gone : {"Accounts.fil", "Accounts.OLD", "Account.001", "Account.009",
                           "Account.012", "Account.013", "Acc_Log.New"}) {
    EXPECT_FALSE(FileExists(gone)) << gone;
  }
}

TEST_F(RegisterConversionTest, UnplacedRecordsAreLoggedWithTheirDetailLine) {
  WriteCategories();
  WriteRecords(dir_, "Accounts.fil", std::vector<AccountV3>{Account(1, "Checking")});
  WriteRegister(1, {Entry(Date(1989, 3, 3), "Ordinary", 1, 1, 1),
                    Entry(Date(1989, 3, 3), "Nowhere", 8, 1, 1234567.891)});

  ConvertAccountsV4();

  const std::vector<std::string> log = LogLines();
  // The second record has index 1 in the loop and is shown as 2. Its amount, 1234567.891, does not
  // fit the column and gives "Overflow". The last empty line is the one logged after an unknown
  // category. The five lines must follow one another directly.
  const std::vector<std::string> expected = {"", kErrorBannerLine, "Unknown Group/Item Number ",
                                             "     2) 03/Mar/89  Nowhere   8:001 Overflow  ", ""};
  EXPECT_NE(std::search(log.begin(), log.end(), expected.begin(), expected.end()), log.end());
}

// A register whose reading stops half-way, and a run that cannot give Acc_Log.Fil its name: the
// version-3 files stay for the next run.
TEST_F(RegisterConversionTest, KeepsVersion3FilesUnlessTheirReplacementIsComplete) {
  WriteCategories();
  WriteRecords(dir_, "Accounts.fil",
               std::vector<AccountV3>{Account(1, "Checking"), Account(2, "Savings")});
  WriteRegister(1, {Entry(Date(1989, 3, 3), "One", 1, 1, 1)});
  WriteRegister(2, {Entry(Date(1989, 3, 3), "Two", 1, 1, 2)});
  WriteRegister(12, {Entry(Date(1989, 3, 3), "Unlisted", 1, 1, 3)});
  // A directory under this name makes the renaming of the work file fail after all registers have
  // been converted. FinishDirectory then discards the deletion list and returns before it deletes
  // anything, so even Account.012, already logged as deleted, stays.
  std::filesystem::create_directory(Path("Acc_Log.Fil"));  // the name is taken

  ConvertAccountsV4();

  for (const char* kept : {"Accounts.fil", "Account.001", "Account.002", "Account.012"}) {
    EXPECT_TRUE(FileExists(kept)) << kept;
  }
  const std::vector<std::string> log = LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "Error: File Access denied. on file <Acc_Log.Fil>"),
            log.end());

  // The next run, with the name free, converts everything.
  std::filesystem::remove(Path("Acc_Log.Fil"));
  ASSERT_EQ(Run34().conversionLog.Create("TB.LOG"), kOk);
  // The count outlives the call. Left above zero, it would make FinishDirectory remove the new
  // Register.Fil and Acc_Log.New and keep the version-3 files again.
  Run34().failuresLogged = 0;
  PresetKeyedSets();
  ConvertAccountsV4();
  // Two records, not four: the second run makes Register.Fil anew instead of adding to what the
  // first run left. The record of unlisted account 12 goes to the log alone.
  EXPECT_EQ(Registers().size(), 2u);
  EXPECT_EQ(ReadKeyedRecords<AccountV4>(dir_, "Acc_Log.Fil").size(), 2u);
  for (const char* gone : {"Accounts.fil", "Account.001", "Account.002", "Account.012"}) {
    EXPECT_FALSE(FileExists(gone)) << gone;
  }
}

// A run stopped after the categories were converted and before the registers: the next run takes
// the converted category file as it is and converts the registers, the account the first run
// added to the list included.
TEST_F(RegisterConversionTest, ASecondRunAfterAStopBetweenCategoriesAndRegisters) {
  // The item "Savings" refers to account 6, which Accounts.fil below does not list; converting the
  // categories adds it there.
  WriteRecords(dir_, "Category.FIL",
               std::vector<CategoryRecV3>{Group(1, "Banks", 0, 1), Item(1, 1, "Savings", 6)});
  WriteRecords(dir_, "Summary.FIL", std::vector<SummaryRecV3>(2));
  WriteRecords(dir_, "Accounts.fil", std::vector<AccountV3>{Account(1, "Checking")});
  WriteRegister(1, {Entry(Date(1989, 3, 3), "One", 1, 1, 1)});
  WriteRegister(6, {Entry(Date(1989, 3, 3), "Six", 1, 1, 6)});
  ConvertCategoriesV4();  // and the run stops here

  ASSERT_EQ(Run34().conversionLog.Create("TB.LOG"), kOk);
  PresetKeyedSets();
  // Finds Category.Fil already converted and leaves it; the first line of the new log, checked
  // below, says so.
  ConvertCategoriesV4();
  ConvertAccountsV4();

  const std::vector<std::string> log = LogLines();
  EXPECT_EQ(log.front(), "Converted Category.Fil");
  // This line appears for listed accounts alone. Had account 6 been lost between the runs, its
  // register would have been dumped into the log as unlisted, and Register.Fil would hold one
  // record instead of two.
  EXPECT_NE(std::find(log.begin(), log.end(), "* * * * Processing Savings"), log.end());
  EXPECT_EQ(Registers().size(), 2u);
  EXPECT_FALSE(FileExists("Account.006"));
}

}  // namespace
}  // namespace tb
