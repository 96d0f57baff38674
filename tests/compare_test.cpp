// tbdump's comparison of the same books before and after the upgrade: tbgen installations taken
// through upgrade23 and upgrade34 show only intended changes, each checked against what tbgen
// put in; a result damaged after the upgrade is named and fails the comparison.
#include "tools/tbdump/compare.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/accounts.h"
#include "data/real6.h"
#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"
#include "tools/tbdump/comparison.h"
#include "tools/tbdump/summary_read.h"
#include "tools/tbgen/books.h"
#include "tools/tbgen/chart.h"

namespace tb::e2e {
namespace {

namespace fs = std::filesystem;
using dump::ChangeKind;
using dump::Comparison;
using dump::Difference;

constexpr int kFirstYear = 1989;
constexpr int kYears = 2;
constexpr int64_t kRegisters = 600;

gen::GenOptions Options(int dataVersion, uint64_t seed, bool faults) {
  gen::GenOptions o;
  o.dataVersion = dataVersion;
  o.seed = seed;
  o.registers = kRegisters;
  o.firstYear = kFirstYear;
  o.years = kYears;
  o.faults = faults;
  return o;
}

std::vector<std::string> GenArgs(const gen::GenOptions& o) {
  std::vector<std::string> args = {
      "--data-version", std::to_string(o.dataVersion), "--seed",  std::to_string(o.seed),
      "--registers",    std::to_string(o.registers),   "--years", std::to_string(o.years)};
  if (o.faults) args.push_back("--faults");
  return args;
}

// The transactions tbgen books on the receiving side of a transfer, a card payment or a loan
// payment, which version 4 books once, from the paying side: per fiscal year.
std::vector<int64_t> ReceivingSides(const gen::Books& books) {
  std::vector<int64_t> perYear;
  for (const gen::FiscalYear& fy : books.years) {
    int64_t n = 0;
    for (const auto& [account, records] : fy.registers) {
      const bool card = account == gen::kVisa || account == gen::kMasterCard;
      const bool loan = account == gen::kCarLoan || account == gen::kMortgage ||
                        account == gen::kUnlistedBoatLoan;
      for (const gen::Transaction& t : records) {
        n += (t.groupNo == gen::kTransfersGroup && t.itemNo == 2) ||
             (card && t.groupNo == gen::CardGroupOf(account) && t.itemNo == 1) ||
             (loan && t.groupNo == gen::kLoanGroup && t.itemNo == gen::LoanItemOf(account));
      }
    }
    perYear.push_back(n);
  }
  return perYear;
}

std::string Describe(const std::vector<Difference>& differences) {
  std::string text;
  for (const Difference& d : differences) text += d.where + ": " + d.what + "\n";
  return text;
}

// The intended changes of `kind`, their counts added, in the fiscal year `year` (every part
// of the books when empty).
int64_t Counted(const Comparison& c, ChangeKind kind, const std::string& year = "") {
  int64_t n = 0;
  for (const Difference& d : c.intended) {
    if (d.kind == kind && d.where.find(year) != std::string::npos) n += d.count;
  }
  return n;
}

std::vector<const Difference*> OfKind(const Comparison& c, ChangeKind kind) {
  std::vector<const Difference*> found;
  for (const Difference& d : c.intended) {
    if (d.kind == kind) found.push_back(&d);
  }
  return found;
}

class CompareTest : public ::testing::Test {
 protected:
  void Generate(const gen::GenOptions& o) {
    options_ = o;
    const ProgramRun gen = GenerateBooks(root_.Path(), GenArgs(o));
    ASSERT_EQ(gen.exitCode, 0) << gen.output;
  }
  std::string Books() const { return root_.Path(); }
  // A copy of the installation as it stands, under `name` beside the test's other files.
  std::string Snapshot(const std::string& name) {
    const std::string copy = copies_.PathOf(name);
    fs::copy(root_.Path(), copy, fs::copy_options::recursive);
    return copy;
  }
  void Upgrade(const std::string& program, const std::string& keys) {
    const ProgramRun run = UpgradeBooks(program, root_.Path(), keys);
    ASSERT_EQ(run.exitCode, 0) << run.output;
  }
  // Every year through upgrade23, the phone directory and the reminders converted with the last.
  void Upgrade23() {
    for (int y = kFirstYear; y < kFirstYear + kYears; ++y) {
      const bool last = y == kFirstYear + kYears - 1;
      Upgrade("upgrade23", "\r" + std::to_string(y) + "\r" + (last ? "yy" : "nn"));
    }
  }
  Comparison Compare(const std::string& before, const std::string& after) {
    const dump::Summary was = dump::ReadSummary(before);
    const dump::Summary is = dump::ReadSummary(after);
    return dump::CompareBooks(was, is, dump::ReadUpgradeLog(is.dataDir));
  }
  // The intended changes of a conversion to version 4: transfers and payments booked once,
  // exactly as many as tbgen booked on their receiving side.
  void ExpectBookedOnce(const Comparison& c) {
    const std::vector<int64_t> receiving = ReceivingSides(gen::GenerateBooks(options_));
    for (int i = 0; i < kYears; ++i) {
      const std::string year = std::to_string(kFirstYear + i);
      EXPECT_EQ(Counted(c, ChangeKind::kBookedOnce, year), receiving[size_t(i)]) << year;
      EXPECT_GT(receiving[size_t(i)], 0);
    }
    for (const Difference* d : OfKind(c, ChangeKind::kBookedOnce)) {
      ASSERT_TRUE(d->log.has_value()) << d->where;
      EXPECT_NE(d->log->text.find("processed before"), std::string::npos) << d->log->text;
    }
  }

  TempDir root_, copies_;
  gen::GenOptions options_;
};

class CompareVersion2Test : public CompareTest, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(CompareVersion2Test, EachStepShowsOnlyIntendedChanges) {
  Generate(Options(2, GetParam(), false));
  const std::string v2 = Snapshot("v2");
  Upgrade23();
  const std::string v3 = Snapshot("v3");
  Upgrade("upgrade34", "y");

  const Comparison to3 = Compare(v2, v3);
  EXPECT_EQ(to3.unexplained, std::vector<Difference>{}) << Describe(to3.unexplained);
  // TB.CFG made from the version-2 files, as one conversion of the phone directory gives it.
  EXPECT_EQ(OfKind(to3, ChangeKind::kPrinterSettings).size(), 1u) << Describe(to3.intended);
  EXPECT_EQ(OfKind(to3, ChangeKind::kPhoneSettings).size(), 1u) << Describe(to3.intended);
  int64_t longReminders = 0;
  for (const gen::Reminder& r : gen::GenerateBooks(options_).reminders) {
    longReminders += r.text.size() > 51;
  }
  EXPECT_GT(longReminders, 0);
  EXPECT_EQ(Counted(to3, ChangeKind::kRemindersCut), longReminders);
  EXPECT_EQ(Counted(to3, ChangeKind::kBookedOnce), 0);
  EXPECT_EQ(OfKind(to3, ChangeKind::kDataPath).size(), 1u);

  const Comparison to4 = Compare(v3, Books());
  EXPECT_EQ(to4.unexplained, std::vector<Difference>{}) << Describe(to4.unexplained);
  ExpectBookedOnce(to4);
  EXPECT_EQ(Counted(to4, ChangeKind::kRemindersCut), 0);
  // upgrade23 wrote the data directory as typed (upper-cased), upgrade34 as it found it.
  const std::vector<const Difference*> dataPath = OfKind(to4, ChangeKind::kDataPath);
  ASSERT_EQ(dataPath.size(), 1u) << Describe(to4.intended);
  ASSERT_TRUE(dataPath[0]->log.has_value());
  EXPECT_EQ(dataPath[0]->log->text, "Processing " + root_.PathOf("TB/TB.CFG"));

  const Comparison whole = Compare(v2, Books());
  EXPECT_EQ(whole.unexplained, std::vector<Difference>{}) << Describe(whole.unexplained);
  ExpectBookedOnce(whole);
  EXPECT_EQ(Counted(whole, ChangeKind::kRemindersCut), longReminders);
  EXPECT_EQ(OfKind(whole, ChangeKind::kPhoneSettings).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CompareVersion2Test, ::testing::Values(3u, 11u));

TEST_F(CompareTest, APhoneDirectoryConvertedWithTheFirstYearLosesItsPrintSettings) {
  Generate(Options(2, 5, false));
  const std::string v2 = Snapshot("v2");
  Upgrade("upgrade23", "\r1989\ryy");
  Upgrade("upgrade23", "\r1990\rnn");  // "n" puts the print settings back to the defaults
  const Comparison c = Compare(v2, Books());
  EXPECT_EQ(OfKind(c, ChangeKind::kPhoneSettings).size(), 0u);
  const std::string unexplained = Describe(c.unexplained);
  EXPECT_NE(unexplained.find("TB.CFG: the phone directory's print mode: \"1\" where the "
                             "conversions give \"2\""),
            std::string::npos)
      << unexplained;
}

TEST_F(CompareTest, TheFaultsOfAVersion3YearAreIntendedChangesEachToldInTheLog) {
  Generate(Options(3, 7, true));
  // A register no list entry and no category names: upgrade34 writes it into its log.
  fs::copy_file(root_.PathOf("DATA/1990/Account.004"), root_.PathOf("DATA/1990/Account.150"));
  const int64_t dumped = int64_t(fs::file_size(root_.PathOf("DATA/1990/Account.150")) / 57);
  const std::string v3 = Snapshot("v3");
  Upgrade("upgrade34", "y");
  const Comparison c = Compare(v3, Books());
  EXPECT_EQ(c.unexplained, std::vector<Difference>{}) << Describe(c.unexplained);
  ExpectBookedOnce(c);

  // Chk 999 of group 99 and Chk 998 of item 2:9, which the category list lacks.
  EXPECT_EQ(Counted(c, ChangeKind::kUnknownCategory, "1989"), 2);
  EXPECT_EQ(Counted(c, ChangeKind::kUnknownCategory), 2);
  struct Told {
    ChangeKind kind;
    std::string where, logLine;
  };
  const std::vector<Told> told = {
      {ChangeKind::kAddedAccount, "fiscal year 1989, account 200 \"Boat Loan\"",
       "Creating Record on ACCOUNTS.FIL for Account.200"},
      {ChangeKind::kDumpedRegister, "fiscal year 1990, account 150",
       "File: Account.150 was not converted since it was not in the ACCOUNTS.FIL"},
      {ChangeKind::kPartialRecord, "1989/Account.001",
       "Account.001 ends in a partial record of 15 bytes, which is not converted"},
      {ChangeKind::kMissingRegister, "1989/Account.020",
       "Error: File not found. on file <Account.020>"},
      {ChangeKind::kInventoryKept, "inventory, item 9:1 \"Canoe\"",
       "Item <Canoe> of TB.IN2 names the group 9, which TB.IN1 lacks, and is not converted"},
  };
  for (const Told& t : told) {
    const std::vector<const Difference*> found = OfKind(c, t.kind);
    ASSERT_EQ(found.size(), 1u) << t.where << "\n" << Describe(c.intended);
    EXPECT_NE(found[0]->where.find(t.where), std::string::npos) << found[0]->where;
    ASSERT_TRUE(found[0]->log.has_value()) << t.where;
    EXPECT_EQ(found[0]->log->text, t.logLine);
  }
  EXPECT_EQ(OfKind(c, ChangeKind::kDumpedRegister)[0]->count, dumped);
}

// Damage done to the version-4 result, and the place the comparison must name.
struct Damage {
  const char* name;
  const char* file;
  size_t recordLength;
  size_t record;
  enum { kRemove, kChangeAmount } how;
};

class CompareDamageTest : public CompareTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(CompareDamageTest, IsNamedAndFailsTheComparison) {
  const Damage& damage = GetParam();
  Generate(Options(3, 11, false));
  const std::string v3 = Snapshot("v3");
  Upgrade("upgrade34", "y");
  const std::string path = root_.PathOf(std::string("DATA/1989/") + damage.file);
  std::string bytes = ReadFileBytes(path);
  const size_t at = damage.record * damage.recordLength;
  ASSERT_LE(at + damage.recordLength, bytes.size());
  // The account the damaged record belongs to (or is).
  const int account =
      static_cast<uint8_t>(bytes[at + (damage.recordLength == sizeof(RegisterEntryV4)
                                           ? offsetof(RegisterEntryV4, AccountNo)
                                           : offsetof(AccountV4, AccountNo))]);
  if (damage.how == Damage::kRemove) {
    bytes.erase(at, damage.recordLength);
  } else {
    const Real6 amount = Real6::FromInt(12345);
    std::memcpy(&bytes[at + offsetof(RegisterEntryV4, Amount)], amount.bytes.data(), 6);
  }
  WriteFileBytes(path, bytes);

  std::ostringstream out, err;
  EXPECT_EQ(dump::RunCompare(v3, Books(), out, err), 1) << out.str();
  EXPECT_EQ(err.str(), "");
  const std::string named = "fiscal year 1989, account " + std::to_string(account);
  const std::string text = out.str();
  const size_t unexplained = text.find("\nUnexplained: ");
  ASSERT_NE(unexplained, std::string::npos) << text;
  EXPECT_NE(text.find(named, unexplained), std::string::npos) << named << "\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Damages, CompareDamageTest,
                         ::testing::Values(Damage{"RegisterRecordRemoved", "Register.Fil",
                                                  sizeof(RegisterEntryV4), 40, Damage::kRemove},
                                           Damage{"AmountChanged", "Register.Fil",
                                                  sizeof(RegisterEntryV4), 40,
                                                  Damage::kChangeAmount},
                                           Damage{"AccountDropped", "Acc_Log.Fil",
                                                  sizeof(AccountV4), 2, Damage::kRemove}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompareTest, BadUsageIsTold) {
  std::ostringstream out, err;
  EXPECT_EQ(dump::RunCompare(root_.PathOf("nothing"), root_.Path(), out, err), 2);
  EXPECT_EQ(err.str(), "tbdump: --compare: " + root_.PathOf("nothing") + " is no directory\n");
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace tb::e2e
