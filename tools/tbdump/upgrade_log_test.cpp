/*
 * Checks the log parser on text built in memory, without reading a file. The first test runs a
 * complete log through ParseUpgradeLog and compares the accounts, added accounts and dumps it
 * yields, line numbers included; the second covers a log that breaks off inside an account. The
 * assertions count on the sample's exact lines, so adding or removing one shifts the expected
 * numbers after it.
 */
#include "tools/tbdump/upgrade_log.h"

#include <gtest/gtest.h>

#include <string>

namespace tb::dump {
namespace {

const std::string kError =
    "\r\n* * * * * * * * * * * * * * * * * * ERROR * * * * * * * * * * * * * * * * * * *\r\n";

// A log as upgrade34 writes it: one year with an account whose register lost three transactions
// (one of them too large for the log's amount field), an account added, a register dumped.
const std::string kLog =
    "Tallybooks Version 4 Upgrade\r\n\r\n"
    "\r\n--------- Processing Directory 1988\r\nFiles were converted\r\n\r\n"
    "\r\n--------- Processing Directory 1989\r\n"                       // line 8
    "Cross reference error in categories and accounts <Boat Loan>\r\n"  // 9
    "Creating Record on ACCOUNTS.FIL for Account.200\r\n"               // 10
    "* * * * Processing Checking\r\n" +                                 // 11
    kError +
    "Transfers-IN processed before\r\n"                                  // 14
    "     7) 03/Mar/89  Transfer from savings   9:002   1,234.56\r\n" +  // 15
    kError +
    "Unknown Group/Item Number \r\n"                                         // 18
    "    10) 14/Feb/89  Chk 999 Unknown payee  99:001     -42.00\r\n\r\n" +  // 19
    kError +
    "Loan payment processed before\r\n"                  // 23
    "   123) 01/Apr/89  Payment  12:003   Overflow\r\n"  // 24
    "Account processed\r\n\r\n" +
    kError +                                                                            // 25
    "\r\nFile: Account.150 was not converted since it was not in the ACCOUNTS.FIL\r\n"  // 30
    "Converting its contents in ASCII\r\n"
    "  01/Jan/89  Opening Balance   0:000    -6,000.00\r\n"  // 32
    "  14/Feb/89  Chk 12   2:005       -17.25\r\n"           // 33
    "File Account.150 deleted\r\n";

TEST(UpgradeLog, TellsEachYearWhatItLeftOutAddedAndDumped) {
  const UpgradeLog log = ParseUpgradeLog(kLog);
  ASSERT_EQ(log.years.size(), 2u);
  EXPECT_TRUE(log.years[0].alreadyConverted);
  // Compares addresses, as Year returns a pointer into log.years and not a copy.
  EXPECT_EQ(log.Year("1989"), &log.years[1]);
  const LoggedYear& y = log.years[1];
  EXPECT_FALSE(y.alreadyConverted);
  EXPECT_EQ(y.line, 8);

  ASSERT_EQ(y.accounts.size(), 1u);
  const LoggedAccount& a = y.accounts[0];
  EXPECT_EQ(a.name, "Checking");
  EXPECT_TRUE(a.finished);
  struct Expected {
    int line;
    LeftOutReason reason;
    int64_t recordNo;
    int groupNo, itemNo;
    std::optional<int64_t> cents;
  };
  // `line` is that of the reason, not of the detail below it: 14 rather than 15. Amounts are in
  // cents, "-42.00" giving -4200, and the "Overflow" record is still listed, with its category but
  // no amount.
  const Expected expected[] = {
      {14, LeftOutReason::kTransferIn, 7, 9, 2, 123456},
      {18, LeftOutReason::kUnknownCategory, 10, 99, 1, -4200},
      {23, LeftOutReason::kLoanPayment, 123, 12, 3, std::nullopt},
  };
  // ASSERT and not EXPECT, since the loop indexes `expected` up to the size of leftOut.
  ASSERT_EQ(a.leftOut.size(), std::size(expected));
  for (size_t i = 0; i < a.leftOut.size(); ++i) {
    const LoggedRecord& r = a.leftOut[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(r.line, expected[i].line);
    EXPECT_EQ(r.reason, expected[i].reason);
    EXPECT_EQ(r.recordNo, expected[i].recordNo);
    EXPECT_EQ(r.groupNo, expected[i].groupNo);
    EXPECT_EQ(r.itemNo, expected[i].itemNo);
    EXPECT_EQ(r.amountCents, expected[i].cents);
  }

  ASSERT_EQ(y.addedAccounts.size(), 1u);
  EXPECT_EQ(y.addedAccounts[0].name, "Boat Loan");
  EXPECT_EQ(y.addedAccounts[0].file, "Account.200");
  EXPECT_EQ(y.addedAccounts[0].line, 10);

  ASSERT_EQ(y.dumps.size(), 1u);
  const LoggedDump& d = y.dumps[0];
  EXPECT_EQ(d.file, "Account.150");
  EXPECT_EQ(d.line, 30);
  EXPECT_TRUE(d.deleted);
  ASSERT_EQ(d.records.size(), 2u);
  EXPECT_EQ(d.records[0].line, 32);
  EXPECT_EQ(d.records[0].amountCents, -600000);
  EXPECT_EQ(d.records[1].groupNo, 2);
  EXPECT_EQ(d.records[1].itemNo, 5);
  EXPECT_EQ(d.records[1].amountCents, -1725);

  EXPECT_EQ(log.Find("Converting its contents in ASCII")->number, 31);
  // The start of a line is not enough; Find compares the whole text.
  EXPECT_FALSE(log.Find("Converting its contents").has_value());
}

// The error line stands where "Account processed" would be. The parser has no rule for it, so the
// account stays listed with `finished` at its initial false.
TEST(UpgradeLog, AnAccountWhoseRegisterWasNotReadToItsEndIsNotFinished) {
  const UpgradeLog log =
      ParseUpgradeLog("\r\n--------- Processing Directory 1989\r\n* * * * Processing Checking\r\n" +
                      kError + "Error: Disk read error. on file <Account.001>\r\n");
  ASSERT_EQ(log.years.size(), 1u);
  ASSERT_EQ(log.years[0].accounts.size(), 1u);
  EXPECT_FALSE(log.years[0].accounts[0].finished);
}

}  // namespace
}  // namespace tb::dump
