// upgrade34 on tbgen's books with the faults of real files: every transfer, credit-card payment
// and loan payment, booked on both sides in version 3, is one record in Register.Fil that names
// the other side; what cannot be placed is in the log; the account list is repaired; no version-3
// register or account list is left.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "data/accounts.h"
#include "data/categories.h"
#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"

namespace tb::e2e {
namespace {

using ::testing::Contains;

template <typename Rec>
std::vector<Rec> Records(const std::string& bytes, size_t skip) {
  std::vector<Rec> records;
  for (size_t at = skip * sizeof(Rec); at + sizeof(Rec) <= bytes.size(); at += sizeof(Rec)) {
    Rec rec;
    std::memcpy(&rec, bytes.data() + at, sizeof rec);
    records.push_back(rec);
  }
  return records;
}

size_t Count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

TEST(RegisterMergeTest, EveryTransferAndPaymentIsWrittenOnceFromThePayingSide) {
  TempDir root;
  ProgramRun gen = GenerateBooks(
      root.Path(), {"--seed", "11", "--registers", "6000", "--years", "2", "--faults"});
  ASSERT_EQ(gen.exitCode, 0) << gen.output;
  const std::string data = root.PathOf("DATA");
  const std::map<std::string, std::string> before = TreeBytes(data);

  ProgramRun run = RunProgram("upgrade34", {}, data, "y", {{"TB", root.PathOf("TB")}});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<std::string> log = SplitLines(ReadFileBytes(data + "/TB.LOG"));

  // The faults of the first year: a listed account without its register, a register whose
  // account the list lacks but a loan item names (the list gets an entry for it), transactions of
  // categories the list lacks.
  EXPECT_THAT(log, Contains("Error: File not found. on file <Account.020>"));
  EXPECT_THAT(log, Contains("Creating Record on ACCOUNTS.FIL for Account.200"));
  EXPECT_EQ(Count(log, "Unknown Group/Item Number "), 2u);
  EXPECT_EQ(Count(log, "Could not find the corresponding matching record of "), 0u);

  size_t transfers = 0, cardPayments = 0, loanPayments = 0;
  for (const std::string year : {"1989", "1990"}) {
    SCOPED_TRACE(year);
    std::map<int, uint8_t> groupType;
    for (const CategoryRecV4& rec :
         Records<CategoryRecV4>(ReadFileBytes(data + "/" + year + "/Category.Fil"), 1)) {
      if (rec.ItemNo == 0) groupType[rec.GroupNo] = rec.GroupType;
    }
    std::map<int, AccountV4> accounts;
    for (const AccountV4& rec :
         Records<AccountV4>(ReadFileBytes(data + "/" + year + "/Acc_Log.Fil"), 1)) {
      accounts[rec.AccountNo] = rec;
    }
    for (const RegisterEntryV4& r :
         Records<RegisterEntryV4>(ReadFileBytes(data + "/" + year + "/Register.Fil"), 1)) {
      const uint8_t type = groupType[r.GroupNo];
      if (type != kCreditCardPaymentGroup && type != kTransferGroup && type != kLoanPaymentGroup) {
        EXPECT_EQ(r.CounterAccountNo, 0);
        continue;
      }
      ASSERT_TRUE(accounts.count(r.CounterAccountNo)) << r.Description.Str();
      EXPECT_NE(r.CounterAccountNo, r.AccountNo);
      EXPECT_EQ(r.CounterGroupNo, r.GroupNo);
      if (type == kTransferGroup) {
        EXPECT_EQ(r.ItemNo, 1);
        EXPECT_EQ(r.CounterItemNo, 2);
        ++transfers;
      } else {
        const AccountV4& other = accounts[r.CounterAccountNo];
        EXPECT_EQ(other.LinkGroupNo, r.GroupNo);
        EXPECT_EQ(other.LinkItemNo, r.ItemNo);
        ++(type == kCreditCardPaymentGroup ? cardPayments : loanPayments);
      }
    }
    // Nothing of the version-3 account list and registers is left.
    for (const auto& [name, bytes] : TreeBytes(data + "/" + year)) {
      EXPECT_TRUE(name.rfind("Account.", 0) != 0 && name != "Accounts.Fil") << name;
    }
  }
  // Each was booked on both sides: the receiving side is reported as processed before.
  EXPECT_GT(transfers, 0u);
  EXPECT_GT(cardPayments, 0u);
  EXPECT_GT(loanPayments, 0u);
  EXPECT_EQ(transfers, Count(log, "Transfers-IN processed before"));
  EXPECT_EQ(cardPayments, Count(log, "Credit Card payment processed before"));
  EXPECT_EQ(loanPayments, Count(log, "Loan payment processed before"));

  // Every whole version-3 register record is in Register.Fil or reported in the log.
  size_t v3Records = 0, v4Records = 0;
  for (const auto& [name, bytes] : before) {
    if (name.find("/Account.") != std::string::npos) v3Records += bytes.size() / 57;
  }
  for (const std::string year : {"1989", "1990"}) {
    v4Records += ReadFileBytes(data + "/" + year + "/Register.Fil").size() / 73 - 1;
  }
  EXPECT_EQ(v3Records, v4Records + transfers + cardPayments + loanPayments +
                           Count(log, "Unknown Group/Item Number "));
}

}  // namespace
}  // namespace tb::e2e
