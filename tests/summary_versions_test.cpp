// tbdump's summary of the same books in versions 2, 3 and 4: a tbgen year taken through upgrade23
// and upgrade34 reads the same in every version (accounts, categories, bills), except where
// version 4 books a transfer or a payment once, from its paying side.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"
#include "tools/tbdump/summary_read.h"

namespace tb::e2e {
namespace {

using dump::AccountSummary;
using dump::ReadSummary;
using dump::Summary;

class SummaryVersionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const ProgramRun gen = GenerateBooks(root_.Path(), {"--data-version", "2", "--seed", "11",
                                                        "--registers", "500", "--years", "1"});
    ASSERT_EQ(gen.exitCode, 0) << gen.output;
  }

  Summary Read() {
    Summary s = ReadSummary(root_.Path());
    EXPECT_EQ(s.problems, std::vector<std::string>{});
    EXPECT_EQ(s.years.size(), 1u);
    return s;
  }
  void Upgrade(const std::string& program, const std::string& keys) {
    const ProgramRun run = UpgradeBooks(program, root_.Path(), keys);
    ASSERT_EQ(run.exitCode, 0) << run.output;
  }

  TempDir root_;
};

TEST_F(SummaryVersionsTest, TheSameBooksReadTheSameInEveryVersion) {
  const Summary v2 = Read();
  Upgrade("upgrade23", "\r1989\ryy");
  const Summary v3 = Read();
  Upgrade("upgrade34", "y");
  const Summary v4 = Read();
  ASSERT_EQ(v2.years.size(), 1u);
  ASSERT_EQ(v3.years.size(), 1u);
  ASSERT_EQ(v4.years.size(), 1u);
  EXPECT_EQ(v2.years[0].version, 2);
  EXPECT_EQ(v3.years[0].version, 3);
  EXPECT_EQ(v4.years[0].version, 4);

  EXPECT_EQ(v2.years[0].accounts, v3.years[0].accounts);
  const auto& before = v3.years[0].accounts;
  const auto& after = v4.years[0].accounts;
  ASSERT_EQ(before.size(), after.size());
  int64_t bookedOnce = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    const AccountSummary& b = before[i];
    const AccountSummary& a = after[i];
    SCOPED_TRACE(b.name);
    EXPECT_EQ(b.number, a.number);
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.numberText, a.numberText);
    EXPECT_EQ(b.type, a.type);
    EXPECT_EQ(b.listedBalanceCents, a.listedBalanceCents);
    if (a.bookedFromOtherSide == 0) {
      EXPECT_EQ(b, a);
    } else {
      // Each receiving side left out is booked once, in its paying account's register.
      EXPECT_EQ(b.transactions, a.transactions + a.bookedFromOtherSide);
      EXPECT_NE(b.amountSumCents, a.amountSumCents);
    }
    bookedOnce += a.bookedFromOtherSide;
  }
  EXPECT_GT(bookedOnce, 0);

  EXPECT_EQ(v2.years[0].categories, v3.years[0].categories);
  EXPECT_EQ(v2.years[0].bills, v3.years[0].bills);
  EXPECT_EQ(v3.years[0].bills, v4.years[0].bills);
  EXPECT_FALSE(v4.years[0].bills.empty());
  // The category list reads the same; only the categories of transfers and payments lose the
  // side that version 4 books from the other account.
  const auto& listBefore = v3.years[0].categories;
  const auto& listAfter = v4.years[0].categories;
  ASSERT_EQ(listBefore.size(), listAfter.size());
  int64_t leftOut = 0;
  for (size_t i = 0; i < listBefore.size(); ++i) {
    dump::CategorySummary unbooked = listAfter[i];
    unbooked.booked = listBefore[i].booked;
    EXPECT_EQ(listBefore[i], unbooked);
    if (listBefore[i].booked != listAfter[i].booked) {
      EXPECT_TRUE(listAfter[i].kind >= 2 && listAfter[i].kind <= 4) << listAfter[i].name;
      leftOut += listBefore[i].booked.transactions - listAfter[i].booked.transactions;
    }
  }
  EXPECT_EQ(leftOut, bookedOnce);
  EXPECT_EQ(v3.years[0].unlistedCategories, v4.years[0].unlistedCategories);

  // The data directory and the installation's settings.
  EXPECT_FALSE(v2.phoneEntries.empty());
  EXPECT_EQ(v2.phoneEntries, v3.phoneEntries);
  EXPECT_EQ(v3.phoneEntries, v4.phoneEntries);
  // A reminder's text holds 55 characters in version 2 and 51 after.
  ASSERT_FALSE(v2.reminders.empty());
  ASSERT_EQ(v2.reminders.size(), v3.reminders.size());
  for (size_t i = 0; i < v2.reminders.size(); ++i) {
    dump::ReminderSummary cut = v2.reminders[i];
    cut.text = cut.text.substr(0, 51);
    EXPECT_EQ(cut, v3.reminders[i]);
  }
  EXPECT_EQ(v3.reminders, v4.reminders);
  ASSERT_TRUE(v3.config && v4.config);
  EXPECT_EQ(v3.config->version, 3);
  EXPECT_EQ(v4.config->version, 4);
  // Each program writes the data directory as it finds it; the other settings are carried.
  dump::ConfigSummary carried = *v4.config;
  carried.version = 3;
  carried.dataPath = v3.config->dataPath;
  EXPECT_EQ(*v3.config, carried);
}

TEST_F(SummaryVersionsTest, ADamagedFileIsNamedNotCutShort) {
  const std::filesystem::path reg = root_.PathOf("DATA/1989/Account.001");
  std::filesystem::resize_file(reg, std::filesystem::file_size(reg) - 3);
  const Summary s = ReadSummary(root_.Path());
  ASSERT_EQ(s.problems.size(), 1u);
  EXPECT_NE(s.problems[0].find("Account.001: ends in 62 bytes that are no whole record of 65"),
            std::string::npos)
      << s.problems[0];
}

}  // namespace
}  // namespace tb::e2e
