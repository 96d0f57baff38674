/*
 * Checks that a transfer booked once by the conversion to version 4 counts as intended only when
 * TB.LOG accounts for it to the cent. Before() and After() give the same fiscal year on both sides
 * of the conversion, Log() the matching log text, and Compare() runs them through the log parser
 * and CompareBooks. The tests then alter one side or the log and look at which list the
 * differences fall into.
 */
#include "tools/tbdump/comparison.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tb::dump {
namespace {

AccountSummary Account(int number, const std::string& name, int64_t transactions, int64_t sumCents,
                       int64_t lastCents, int64_t bookedFromOtherSide = 0) {
  AccountSummary a;
  a.number = number;
  a.name = name;
  a.type = "ordinary";
  a.transactions = transactions;
  a.amountSumCents = sumCents;
  a.lastBalanceCents = lastCents;
  a.bookedFromOtherSide = bookedFromOtherSide;
  return a;
}

// A transfer of 100.00 from Checking to Savings, in version 3 on both sides (Savings' first
// record, 9:2), in version 4 once, from Checking.
YearSummary Before() {
  // The figures agree with each other: Checking is -10000 - 2500 = -12500 cents in two
  // transactions, Savings 10000 + 5000 = 15000. A changed amount has to keep these sums, or the
  // tests would compare books that do not balance.
  YearSummary y;
  y.name = "1989";
  y.version = 3;
  y.accounts = {Account(1, "Checking", 2, -12500, -12500), Account(2, "Savings", 2, 15000, 15000)};
  y.categories = {{9, 0, "Transfers", 3, 0, {}},
                  {9, 1, "Transfer Out", 3, 0, {1, -10000}},
                  {9, 2, "Transfer In", 3, 0, {1, 10000}}};
  y.unlistedCategories = {{2, 1, {1, -2500}}, {1, 1, {1, 5000}}};
  return y;
}

YearSummary After() {
  YearSummary y = Before();
  y.version = 4;
  // Savings loses the 10000 cents of the transfer, 15000 - 10000 = 5000, and one of its two
  // transactions. Its last balance stays at 15000 because the record left out is the first, not
  // the last. The final 1 is the transfer now booked from Checking.
  y.accounts[1] = Account(2, "Savings", 1, 5000, 15000, 1);
  // Category 9:2 loses its only transaction along with the register; 9:1 keeps the paying side.
  y.categories[2].booked = {};
  return y;
}

// The amount comes with its leading blanks, as the log pads it; recordNo is the record of Savings
// that was left out.
std::string Log(const std::string& amount, int recordNo = 1) {
  return "\r\n--------- Processing Directory 1989\r\n* * * * Processing Checking\r\n"
         "Account processed\r\n\r\n* * * * Processing Savings\r\n\r\n* * ERROR * *\r\n"
         "Transfers-IN processed before\r\n     " +
         std::to_string(recordNo) + ") 05/Mar/89  Transfer   9:002 " + amount +
         "\r\nAccount processed\r\n\r\n";
}

Comparison Compare(const YearSummary& before, const YearSummary& after, const std::string& log) {
  // Only the years are filled in. The rest is at its defaults on both sides and so adds no
  // differences.
  Summary b, a;
  b.years = {before};
  a.years = {after};
  return CompareBooks(b, a, ParseUpgradeLog(log));
}

TEST(Comparison, ATransferBookedOnceIsIntendedWithItsLogLine) {
  const Comparison c = Compare(Before(), After(), Log("    100.00"));
  // The streamed text is evaluated only on failure, so unexplained[0] is not read from an empty
  // list.
  EXPECT_TRUE(c.unexplained.empty()) << c.unexplained[0].where << ": " << c.unexplained[0].what;
  // An ASSERT, since the indexes below need all three entries to exist.
  ASSERT_EQ(c.intended.size(), 3u);
  EXPECT_EQ(c.intended[0].kind, ChangeKind::kVersion);
  const Difference& once = c.intended[1];
  EXPECT_EQ(once.kind, ChangeKind::kBookedOnce);
  EXPECT_EQ(once.where, "fiscal year 1989, account 2 \"Savings\"");
  EXPECT_EQ(once.count, 1);
  ASSERT_TRUE(once.log.has_value());
  EXPECT_EQ(once.log->number, 9);
  EXPECT_EQ(once.log->text, "Transfers-IN processed before");
  EXPECT_EQ(c.intended[2].kind, ChangeKind::kCategoryTally);
  EXPECT_EQ(c.intended[2].where, "fiscal year 1989, category 9:2 \"Transfer In\"");
}

// Never "close enough": a change the log does not account for exactly is unexplained.
TEST(Comparison, AChangeNotExactlyTheLoggedOneIsUnexplained) {
  struct Case {
    const char* name;
    std::string log;
    // Alters the converted year; it does nothing in the cases where the log alone is at odds with
    // the books.
    std::function<void(YearSummary&)> damage;
  };
  const Case cases[] = {
      {"a cent more left the register", Log("    100.00"),
       [](YearSummary& y) { y.accounts[1].amountSumCents = 4999; }},
      {"the log's amount differs by a cent", Log("    100.01"), [](YearSummary&) {}},
      {"nothing books the transfer from the paying side", Log("    100.00"),
       [](YearSummary& y) { y.accounts[1].bookedFromOtherSide = 0; }},
      {"an amount the log cannot show", Log("  Overflow"), [](YearSummary&) {}},
      {"the last balance changed", Log("    100.00"),
       [](YearSummary& y) { y.accounts[1].lastBalanceCents = 5000; }},
      {"a transaction left the category but no register", Log("    100.00"),
       [](YearSummary& y) { y.categories[1].booked = {}; }},
      {"no log", "", [](YearSummary&) {}},
  };
  for (const Case& c : cases) {
    // A fresh year for each case, so that one case's damage does not carry over into the next.
    YearSummary after = After();
    c.damage(after);
    EXPECT_FALSE(Compare(Before(), after, c.log).unexplained.empty()) << c.name;
  }
}

TEST(Comparison, TheLastBalanceFollowsWhenTheLastRecordIsLeftOut) {
  YearSummary after = After();
  // With record 2 of 2 left out, the balance after the remaining record is 15000 - 10000 = 5000.
  // The same 5000 is unexplained above, where the log names record 1.
  after.accounts[1].lastBalanceCents = 5000;
  EXPECT_TRUE(Compare(Before(), after, Log("    100.00", 2)).unexplained.empty());
}

}  // namespace
}  // namespace tb::dump
