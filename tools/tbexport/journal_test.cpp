/*
 * Checks pairing, the journal text and the account names against two small hand-made years.
 * Year1989 and Year1990 return fresh values, so a test can alter its own copy. The tests of
 * pairing and of the journal run PairTransfers on 1989 first, because JournalText reads the links
 * it leaves in the records. The balances are chosen to fit the records, so a change to an amount
 * there also moves the expected opening entries.
 */
#include "tools/tbexport/journal.h"

#include <gtest/gtest.h>

#include "tools/tbexport/journal_names.h"
#include "tools/tbexport/pairing.h"

namespace tb::exporter {
namespace {

// The same value as the journal's own mark, which an unnamed namespace keeps out of reach here.
constexpr int kCleared = '*';

// Money is in cents, with the digit separator where the decimal point would be: 900'00 is 900.00.
Account MakeAccount(int number, const char* name, const char* type, int64_t balanceCents) {
  Account a;
  a.number = number;
  a.name = name;
  a.type = type;
  a.balanceCents = balanceCents;
  return a;
}

dump::CategorySummary MakeCategory(int groupNo, int itemNo, const char* name, int kind) {
  dump::CategorySummary c;
  c.groupNo = groupNo;
  c.itemNo = itemNo;
  c.name = name;
  c.kind = kind;
  return c;
}

// Left at 0, the mark makes an uncleared record. Transfers and payments are given positive amounts
// on both sides; which account loses the money comes from the record's side, not from the sign.
Transaction Record(int account, DateRec date, const char* description, int groupNo, int itemNo,
                   int64_t amountCents, int mark = 0) {
  Transaction t;
  t.account = account;
  t.date = date;
  t.description = description;
  t.groupNo = groupNo;
  t.itemNo = itemNo;
  t.amountCents = amountCents;
  t.mark = mark;
  return t;
}

// A version-3 year: checking (1), savings (2) and a card (7, whose list entry links item 0: its
// payments are item 1 all the same); income, groceries, transfers (type 3) and the card's
// payments (type 2).
Year Year1989() {
  Year y;
  y.name = "1989";
  y.version = 3;
  y.accounts = {MakeAccount(1, "Checking", "ordinary", 900'00),
                MakeAccount(2, "Savings: old", "ordinary", 650'00),
                MakeAccount(7, "Visa", "credit card", -50'00)};
  // Picked by position: element 2 is the Visa account above, so an account put in before it would
  // get these settings instead.
  y.accounts[2].linkGroup = 10;
  y.accounts[2].creditCard = true;
  y.categories = {MakeCategory(1, 0, "Income", 0),    MakeCategory(1, 1, "Salary", 0),
                  MakeCategory(2, 0, "Household", 1), MakeCategory(2, 1, "Groceries", 1),
                  MakeCategory(9, 0, "Transfers", 3), MakeCategory(9, 1, "Out", 3),
                  MakeCategory(9, 2, "In", 3),        MakeCategory(10, 0, "Visa", 2),
                  MakeCategory(10, 1, "Payment", 2)};
  // The pairing test reads these by position: 2 and 6 are the two sides of the transfer, 3 and 9
  // those of the card payment. A record inserted earlier would shift what it checks.
  y.transactions = {Record(1, {1989, 2, 1, 0}, "Payroll", 1, 1, 500'00, kCleared),
                    Record(1, {1989, 2, 3, 0}, "Chk 101 Grocer; corner", 2, 1, -100'00),
                    Record(1, {1989, 3, 1, 0}, "Transfer to Savings", 9, 1, 300'00, kCleared),
                    Record(1, {1989, 3, 5, 0}, "Payment - Visa", 10, 1, 200'00),
                    Record(1, {1989, 2, 30, 0}, "No such day", 0, 0, -1'00),
                    Record(2, {1989, 1, 1, 0}, "Opening Balance", 0, 0, 300'00),
                    Record(2, {1989, 3, 1, 0}, "Transfer from Checking", 9, 2, 300'00),
                    Record(2, {1989, 4, 1, 0}, "Transfer from nowhere", 9, 2, 50'00),
                    Record(7, {1989, 2, 10, 0}, "(Card) purchase", 99, 1, -250'00, kCleared),
                    Record(7, {1989, 3, 5, 0}, "Payment - Thank You", 10, 1, 200'00, kCleared)};
  return y;
}

// Follows 1989 with a gap on purpose: 1100.00 less the year's 100.00 opens at 1000.00, while 1989
// closed at 900.00, so the opening entry has to move 100.00.
Year Year1990() {
  Year y;
  y.name = "1990";
  y.version = 3;
  y.accounts = {MakeAccount(1, "Checking", "ordinary", 1100'00)};
  y.transactions = {Record(1, {1990, 1, 2, 0}, "Adjustment", 0, 0, 100'00)};
  return y;
}

TEST(PairingTest, EachReceivingRecordIsTakenOnceByItsPayingRecord) {
  Year y = Year1989();
  // Has the date, amount and category of record 2, so both could claim record 6; the earlier one
  // gets it.
  y.transactions.push_back(Record(1, {1989, 3, 1, 0}, "Second transfer", 9, 1, 300'00));
  PairTransfers(y);
  const std::vector<Transaction>& t = y.transactions;
  EXPECT_EQ(t[2].otherAccount, 2);  // the transfer, with the receiving record's item
  EXPECT_EQ(t[2].otherItem, 2);
  EXPECT_EQ(t[6].bookedFrom, 1);
  EXPECT_EQ(t[3].otherAccount, 7);  // the card payment, by the card rule
  EXPECT_EQ(t[3].otherItem, 1);
  EXPECT_EQ(t[9].bookedFrom, 1);
  EXPECT_EQ(t[7].bookedFrom, 0);        // no paying side
  EXPECT_EQ(t.back().otherAccount, 0);  // the receiving record is taken already
}

// Account 200 has no name and is not listed, so its only tie to the paying record is item 12-3,
// which carries its number.
TEST(PairingTest, AnUnlistedRegisterIsTheAccountItsCategoryItemNames) {
  Year y = Year1989();
  Account boat = MakeAccount(200, "", "", 0);
  boat.listed = false;
  y.accounts.push_back(boat);
  y.categories.push_back(MakeCategory(12, 0, "Loan Payments", 4));
  y.categories.push_back(MakeCategory(12, 3, "Boat Loan", 4));
  y.categories.back().accountNo = 200;
  // Replaces the year's records, so these two are the only candidates for each other.
  y.transactions = {Record(1, {1989, 5, 1, 0}, "Boat Loan payment", 12, 3, 150'00),
                    Record(200, {1989, 5, 1, 0}, "Payment received", 12, 3, 150'00)};
  PairTransfers(y);
  EXPECT_EQ(y.transactions[0].otherAccount, 200);
  EXPECT_EQ(y.transactions[1].bookedFrom, 1);
}

TEST(JournalTest, BooksEachRecordOnceAndOpensEachYear) {
  Books books;
  books.years = {Year1989(), Year1990()};
  // Without this both halves of the transfer and of the card payment would become entries of their
  // own. The single record of 1990 has nothing to pair with.
  PairTransfers(books.years[0]);
  std::vector<std::string> problems;
  // The text also pins the order and the marks. Entries are sorted by date after the openings, so
  // the Savings record of January 1 comes before Payroll. The transfer is cleared on the Checking
  // side only, so its "*" stands on that posting and not on the entry. "(Card) purchase" has no
  // code, and the empty "()" keeps its first word from being read as one.
  EXPECT_EQ(JournalText(books, Selection{}, problems),
            R"(; The books of a Tallybooks installation, written by tbexport.

; Fiscal year 1989

1989-01-01 Opening balance 1989: 1000.00
    Assets:Checking                                  1000.00
    Equity:Opening Balances                         -1000.00

1989-01-01 Opening balance 1989: 0.00
    Assets:Savings- old                                 0.00
    Equity:Opening Balances                             0.00

1989-01-01 Opening balance 1989: 0.00
    Liabilities:Visa                                    0.00
    Equity:Opening Balances                             0.00

1989-01-01 Opening Balance
    Assets:Savings- old                               300.00
    Unresolved:No category                           -300.00

1989-02-01 * Payroll
    Assets:Checking                                   500.00
    Income:Income:Salary                             -500.00

1989-02-03 (101) Chk 101 Grocer, corner
    Assets:Checking                                  -100.00
    Expenses:Household:Groceries                      100.00

1989-02-10 * () (Card) purchase
    Liabilities:Visa                                 -250.00
    Unresolved:Unknown category 99-1                  250.00

1989-03-01 Transfer to Savings
    * Assets:Checking                                -300.00
    Assets:Savings- old                               300.00

1989-03-05 Payment - Visa
    Assets:Checking                                  -200.00
    Liabilities:Visa                                  200.00

1989-04-01 Transfer from nowhere
    Assets:Savings- old                                50.00
    Unresolved:Other side not found                   -50.00

; Fiscal year 1990

1990-01-01 Opening balance 1990: 1000.00
    Assets:Checking                                   100.00
    Equity:Opening Balances                          -100.00

1990-01-02 Adjustment
    Assets:Checking                                   100.00
    Unresolved:No category                           -100.00

)");
  EXPECT_EQ(problems,
            std::vector<std::string>{"1989: a record of account 1 dated 1989-02-30, which "
                                     "is no calendar date, is left out of the journal"});
}

// Account 2 is only the receiving side of "Transfer to Savings", yet the entry stays, since a
// record is kept when either of its accounts is selected. Payroll touches account 1 alone and
// goes.
TEST(JournalTest, TheSelectionKeepsTheTransactionsThatTouchIt) {
  Books books;
  books.years = {Year1989()};
  PairTransfers(books.years[0]);
  std::vector<std::string> problems;
  Selection savings;
  savings.accounts = {2};
  const std::string journal = JournalText(books, savings, problems);
  EXPECT_NE(journal.find("Transfer to Savings"), std::string::npos);
  EXPECT_EQ(journal.find("Payroll"), std::string::npos);
  // 1000.00 is the opening of Checking, so this shows that an account outside the selection gets
  // no opening entry.
  EXPECT_EQ(journal.find("Opening balance 1989: 1000.00"), std::string::npos);
}

// The first part checks the cleaning of single names, the second the names given to whole books,
// where a clash or an empty name needs the account number.
TEST(JournalNamesTest, NamesAreOneLevelEachAndUnique) {
  const std::vector<std::pair<std::string, std::string>> levels = {
      {"Savings: old", "Savings- old"}, {"two  blanks ", "two blanks"},
      {"(virtual)", "virtual)"},        {"[x]", "x]"},
      {"Café ╔═╗", "Café ╔═╗"},         {"", ""}};
  for (const auto& [name, level] : levels) EXPECT_EQ(AccountLevel(name), level) << name;
  Books books;
  books.years = {Year1989()};
  // Now accounts 1 and 2 share a name; the later one takes its number as a suffix.
  books.years[0].accounts[1].name = "Checking";
  books.years[0].accounts.push_back(MakeAccount(8, "", "loan", 0));
  const JournalNames names(books);
  EXPECT_EQ(names.Account(1), "Assets:Checking");
  EXPECT_EQ(names.Account(2), "Assets:Checking #2");
  EXPECT_EQ(names.Account(8), "Liabilities:Account 8");
  // Item 0 gives the group alone, and the group's one purchase of -100.00 puts it under Expenses.
  EXPECT_EQ(names.Category(2, 0), "Expenses:Household");
  EXPECT_EQ(names.Category(0, 0), "Unresolved:No category");
}

}  // namespace
}  // namespace tb::exporter
