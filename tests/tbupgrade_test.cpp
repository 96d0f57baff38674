// tbupgrade run as a user runs it, on tbgen's installations: the books it leaves, the original it
// keeps, and what a failure, a dry run and an interrupted run leave behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"
#include "tools/tbdump/detect.h"
#include "tools/tbdump/summary_read.h"

namespace tb::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

using Tree = std::map<std::string, std::string>;
const std::vector<std::string> kNone;

// An installation written by tbgen in a temporary folder: DIR/TB and DIR/DATA.
class Installation {
 public:
  explicit Installation(const std::vector<std::string>& options) {
    const ProgramRun gen = GenerateBooks(root_.Path(), options);
    EXPECT_EQ(gen.exitCode, 0) << gen.output;
  }
  std::string Install() const { return root_.PathOf("TB"); }
  std::string Data() const { return root_.PathOf("DATA"); }
  std::string At(const std::string& name) const { return root_.PathOf(name); }
  // Every file of the installation and its data, by path.
  Tree Books() const { return TreeBytes(root_.Path()); }

  ProgramRun Upgrade(std::vector<std::string> options = {}) const {
    options.push_back(Install());
    options.push_back(Data());
    return RunProgram("tbupgrade", options, root_.Path(), "");
  }

  // The one backup folder of `name` that a swap left, or "".
  std::string BackupOf(const std::string& name) const {
    for (const auto& entry : fs::directory_iterator(root_.Path())) {
      const std::string file = entry.path().filename().string();
      if (file.rfind(name + ".backup-", 0) == 0) return entry.path().string();
    }
    return "";
  }

 private:
  TempDir root_;
};

// The part of `tree` below `prefix` ("TB/", "DATA/"), by its path relative to that folder.
Tree Below(const Tree& tree, const std::string& prefix) {
  Tree part;
  for (const auto& [path, bytes] : tree) {
    if (path.rfind(prefix, 0) == 0) part[path.substr(prefix.size())] = bytes;
  }
  return part;
}

int YearVersion(const Installation& books, int year) {
  return dump::DirectoryVersion(books.Data() + "/" + std::to_string(year));
}

struct Sample {
  std::string version;
  std::string seed;
  std::string registers;
  std::string years;
  bool faults;
};

class TbUpgradeSampleTest : public ::testing::TestWithParam<Sample> {};

// The whole upgrade of each sample ends in version 4 with sound books, the original kept whole
// under the backup name, and nothing left in the staging folder.
TEST_P(TbUpgradeSampleTest, UpgradesToVersion4AndKeepsTheOriginal) {
  const Sample& s = GetParam();
  std::vector<std::string> options = {"--data-version", s.version,   "--seed",  s.seed,
                                      "--registers",    s.registers, "--years", s.years};
  if (s.faults) options.push_back("--faults");
  if (s.version == "2") options.push_back("--config");
  const Installation books(options);
  const Tree before = books.Books();
  const dump::Summary original = dump::ReadSummary(books.At(""));

  const ProgramRun run = books.Upgrade();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("The books are now in version 4."));
  // The report names the changes tbgen's books call for: every transfer booked once, from its
  // paying side; with the faults, the register no account lists, the missing category and the
  // inventory item without its group.
  EXPECT_THAT(run.output, HasSubstr("Unexplained: none"));
  for (const dump::YearSummary& year : original.years) {
    for (const dump::CategorySummary& c : year.categories) {
      if (c.groupNo != 9 || c.itemNo != 2) continue;
      EXPECT_THAT(run.output, HasSubstr("fiscal year " + year.name + ", category 9:2 \"" + c.name +
                                        "\": " + std::to_string(c.booked.transactions) +
                                        " transactions fewer booked to it"));
    }
  }
  if (s.faults) {
    EXPECT_THAT(run.output, HasSubstr("account 200 \"Boat Loan\": added to the account list"));
    EXPECT_THAT(run.output, HasSubstr("transactions of a category the list lacks left out"));
    EXPECT_THAT(run.output, HasSubstr("Account.020: cannot be read"));
    EXPECT_THAT(run.output, HasSubstr("of a group the inventory lacks: not converted"));
  }
  EXPECT_THAT(run.output, HasSubstr("tbupgrade: step 1/"));
  for (int year = 1989; year < 1989 + std::stoi(s.years); ++year) {
    EXPECT_EQ(YearVersion(books, year), 4) << year;
  }
  EXPECT_FALSE(fs::exists(books.At("tbupgrade-staging")));
  EXPECT_EQ(ChangedFiles(Below(before, "TB/"), TreeBytes(books.BackupOf("TB"))), kNone);
  EXPECT_EQ(ChangedFiles(Below(before, "DATA/"), TreeBytes(books.BackupOf("DATA"))), kNone);
  const ProgramRun check = RunProgram("tbdump", {"--check", books.At("")}, books.At(""), "");
  EXPECT_EQ(check.exitCode, 0) << check.output;
}

INSTANTIATE_TEST_SUITE_P(Samples, TbUpgradeSampleTest,
                         ::testing::Values(Sample{"2", "1", "300", "1", false},
                                           Sample{"2", "7", "1500", "3", false},
                                           Sample{"3", "5", "800", "2", true},
                                           Sample{"3", "9", "200", "3", false}),
                         [](const ::testing::TestParamInfo<Sample>& info) {
                           const Sample& s = info.param;
                           return "Version" + s.version + "Seed" + s.seed + "Years" + s.years +
                                  (s.faults ? "Faults" : "");
                         });

TEST(TbUpgradeTest, ADryRunChangesNothingAndLeavesTheCopyAndTheReport) {
  const Installation books({"--data-version", "2", "--seed", "4", "--years", "2"});
  const Tree before = books.Books();
  const ProgramRun run = books.Upgrade({"--dry-run"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("Dry run: the books passed."));
  const Tree after = books.Books();
  EXPECT_EQ(ChangedFiles(Below(before, "TB/"), Below(after, "TB/")), kNone);
  EXPECT_EQ(ChangedFiles(Below(before, "DATA/"), Below(after, "DATA/")), kNone);
  EXPECT_EQ(books.BackupOf("DATA"), "");
  EXPECT_TRUE(fs::exists(books.At("tbupgrade-staging/REPORT.TXT")));
  EXPECT_EQ(dump::DirectoryVersion(books.At("tbupgrade-staging/DATA/1990")), 4);

  // The run after a dry run starts afresh and swaps.
  const ProgramRun real = books.Upgrade();
  ASSERT_EQ(real.exitCode, 0) << real.output;
  EXPECT_EQ(YearVersion(books, 1990), 4);
}

TEST(TbUpgradeTest, ToVersion3StopsAfterUpgrade23) {
  const Installation books({"--data-version", "2", "--seed", "2", "--years", "2", "--config"});
  const ProgramRun run = books.Upgrade({"--to", "3"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("upgrade34")));
  EXPECT_EQ(YearVersion(books, 1989), 3);
  EXPECT_EQ(YearVersion(books, 1990), 3);
  const dump::Summary summary = dump::ReadSummary(books.At(""));
  ASSERT_TRUE(summary.config);
  EXPECT_EQ(summary.config->version, 3);
  // As upgrade23 writes what it was given: upper-cased, with its final "/".
  std::string upper = books.Data() + "/";
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(summary.config->dataPath, upper);
}

TEST(TbUpgradeTest, BooksAlreadyInVersion4AreReportedAndLeftAlone) {
  const Installation books({"--data-version", "3", "--seed", "6", "--years", "2"});
  ASSERT_EQ(books.Upgrade().exitCode, 0);
  const Tree upgraded = books.Books();
  const ProgramRun again = books.Upgrade();
  EXPECT_EQ(again.exitCode, 0) << again.output;
  EXPECT_THAT(again.output, HasSubstr("are already in version 4; nothing was changed."));
  EXPECT_EQ(ChangedFiles(upgraded, books.Books()), kNone);
}

// The phone directory's print settings that one conversion of it gives, and the books, are the
// same whether a year was upgraded by hand first or not.
TEST(TbUpgradeTest, YearsInDifferentVersionsAreEachTakenFromWhereTheyStand) {
  const std::vector<std::string> options = {"--data-version", "2", "--seed",  "8",
                                            "--years",        "3", "--config"};
  const Installation whole(options);
  ASSERT_EQ(whole.Upgrade().exitCode, 0);

  const Installation mixed(options);
  const std::string clear = "\x1b[H\x1b[1;5F";
  const ProgramRun byHand =
      RunProgram("upgrade23", {}, mixed.Data(), clear + mixed.Data() + "\r1989\ryy",
                 {{"PATH", mixed.At("nowhere")}, {"TB", mixed.Install()}});
  ASSERT_THAT(byHand.output, HasSubstr("Upgrade completed.")) << byHand.output;
  ASSERT_EQ(YearVersion(mixed, 1989), 3);
  const ProgramRun run = mixed.Upgrade();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("upgrade23, year 1989")));
  EXPECT_THAT(run.output, HasSubstr("upgrade23, year 1990"));
  EXPECT_THAT(run.output, HasSubstr("upgrade23, year 1991"));

  dump::Summary a = dump::ReadSummary(whole.At(""));
  dump::Summary b = dump::ReadSummary(mixed.At(""));
  ASSERT_TRUE(a.config && b.config);
  b.config->path = a.config->path;
  b.config->dataPath = a.config->dataPath;
  EXPECT_EQ(*a.config, *b.config);
  EXPECT_EQ(a.phoneEntries, b.phoneEntries);
  EXPECT_EQ(a.reminders, b.reminders);
  ASSERT_EQ(a.years.size(), b.years.size());
  for (size_t i = 0; i < a.years.size(); ++i) EXPECT_EQ(a.years[i].accounts, b.years[i].accounts);
}

TEST(TbUpgradeTest, AFailingStepLeavesTheOriginalAndNamesTheStep) {
  const struct {
    std::vector<std::string> books;
    std::string step;
    std::string says;
  } cases[] = {
      // --faults gives the first year's Bills.Fil a header count beyond its end: upgrade23 stops.
      {{"--data-version", "2", "--seed", "3", "--years", "2", "--faults"},
       "upgrade23, year 1989",
       "Error on File: Bills.Fil"},
      // upgrade34 converts the years 1985 to 1991: a fourth year from 1989 on stays behind.
      {{"--data-version", "3", "--seed", "3", "--years", "4"},
       "upgrade34",
       "the fiscal year 1992 is not in version 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    const Installation books(c.books);
    const Tree before = books.Books();
    const ProgramRun run = books.Upgrade();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output,
                HasSubstr("the step \"" + c.step + "\" failed; the original books are untouched."));
    EXPECT_THAT(run.output, HasSubstr(c.says));
    EXPECT_THAT(run.output, HasSubstr("The staging copy is in " + books.At("tbupgrade-staging")));
    const Tree after = books.Books();
    EXPECT_EQ(ChangedFiles(Below(before, "TB/"), Below(after, "TB/")), kNone);
    EXPECT_EQ(ChangedFiles(Below(before, "DATA/"), Below(after, "DATA/")), kNone);
  }
}

// A data directory inside the installation's folder is copied and swapped with it, as one.
TEST(TbUpgradeTest, ADataDirectoryInsideTheInstallationMovesWithIt) {
  const Installation books({"--data-version", "2", "--seed", "2", "--years", "1"});
  fs::rename(books.Data(), books.Install() + "/DATA");
  const ProgramRun nested = RunProgram("tbupgrade", {"TB", "TB/DATA"}, books.At(""), "");
  ASSERT_EQ(nested.exitCode, 0) << nested.output;
  EXPECT_EQ(dump::DirectoryVersion(books.Install() + "/DATA/1989"), 4);
  EXPECT_EQ(books.BackupOf("DATA"), "");
  EXPECT_TRUE(fs::exists(books.BackupOf("TB") + "/DATA/1989/Codes.fil"));
}

TEST(TbUpgradeTest, UsageErrorsAndMissingFiles) {
  TempDir empty;
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string says;
  } cases[] = {
      {{}, 2, "INSTALL_DIR is missing"},
      {{"--to", "5", "x"}, 2, "--to takes 3 or 4"},
      {{"--frobnicate", "x"}, 2, "unknown option --frobnicate"},
      {{empty.Path()}, 1, "Cannot find TB file"},
      {{"--help"}, 0, "Usage: tbupgrade [--dry-run] [--to 3|4] INSTALL_DIR [DATA_DIR]"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunProgram("tbupgrade", c.args, empty.Path(), "");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_THAT(run.output, HasSubstr(c.says));
  }
}

TEST(TbUpgradeTest, AStagingFolderItDidNotMakeIsLeftAlone) {
  const Installation books({"--data-version", "3", "--seed", "1", "--years", "1"});
  fs::create_directory(books.At("tbupgrade-staging"));
  WriteFileBytes(books.At("tbupgrade-staging/mine.txt"), "keep");
  const ProgramRun run = books.Upgrade();
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.output, HasSubstr("was not made by tbupgrade"));
  EXPECT_EQ(ReadFileBytes(books.At("tbupgrade-staging/mine.txt")), "keep");
}

}  // namespace
}  // namespace tb::e2e
