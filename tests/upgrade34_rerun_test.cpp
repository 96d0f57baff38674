// upgrade34 run again after a run that could not convert everything: a year directory whose
// register could not be read is converted whole once the register can be read, and version-3
// files set aside for records without a place in version 4 are never converted again over the
// version-4 files, whatever was changed in those since.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/inventory.h"
#include "data/phone.h"
#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"

namespace tb::e2e {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class RerunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    pristine_ = new TempDir();
    ProgramRun gen = GenerateBooks(pristine_->Path(), {"--data-version", "3", "--seed", "3",
                                                       "--registers", "60", "--years", "1"});
    ASSERT_EQ(gen.exitCode, 0) << gen.output;
  }
  static void TearDownTestSuite() {
    delete pristine_;
    pristine_ = nullptr;
  }

  // The sample books afresh, always at the same place, so that the paths in TB.CFG agree.
  void FreshBooks() {
    std::filesystem::remove_all(Root());
    std::filesystem::copy(pristine_->Path(), Root(), std::filesystem::copy_options::recursive);
  }
  std::vector<std::string> Upgrade() {
    ProgramRun run = RunProgram("upgrade34", {}, Data(), "y",
                                {{"PATH", dir_.PathOf("nowhere")}, {"TB", Root() + "/TB"}});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return SplitLines(ReadFileBytes(Data() + "/TB.LOG"));
  }
  // Every file but the log, by its path from the root.
  std::map<std::string, std::string> Books() const {
    std::map<std::string, std::string> files = TreeBytes(Root());
    files.erase("DATA/TB.LOG");
    return files;
  }
  std::string Root() const { return dir_.PathOf("books"); }
  std::string Data() const { return Root() + "/DATA"; }

  static TempDir* pristine_;
  TempDir dir_;
};

TempDir* RerunTest::pristine_ = nullptr;

// A file of the sample year that cannot be taken: registers in each of their roles, and a
// control file of no size the kit knows. The host lets its administrator read every file, so a
// directory in a register's place stands for one that cannot be read.
TEST_F(RerunTest, AYearWithAFileThatCannotBeTakenIsConvertedWholeOnceItCanBe) {
  FreshBooks();
  Upgrade();
  const std::map<std::string, std::string> clean = Books();

  const auto unreadable = [](const std::string& path, const std::string&) {
    std::filesystem::create_directory(path);
  };
  const auto cut = [](const std::string& path, const std::string& bytes) {
    WriteFileBytes(path, bytes.substr(0, bytes.size() / 2));
  };
  const struct {
    const char* file;
    const char* role;
    std::function<void(const std::string& path, const std::string& bytes)> damage;
    std::string logged;
  } cases[] = {
      {"Account.001", "the paying side of transfers", unreadable, "on file <Account.001>"},
      {"Account.002", "the receiving side of transfers", unreadable, "on file <Account.002>"},
      {"Account.007", "a credit card", unreadable, "on file <Account.007>"},
      {"Control.Fil", "cut inside its record", cut, "Unexpected file sizeControl.Fil"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ", " + c.role);
    FreshBooks();
    const std::string year = Data() + "/1989/";
    const std::string bytes = ReadFileBytes(year + c.file);
    std::filesystem::remove(year + c.file);
    c.damage(year + c.file, bytes);

    // Until the file can be taken, every run says so and converts no register.
    for (int run = 0; run < 2; ++run) {
      const std::vector<std::string> log = Upgrade();
      EXPECT_THAT(log, Contains(HasSubstr(c.logged)));
      EXPECT_THAT(log, Contains(HasSubstr("Directory 1989 not converted: ")));
      EXPECT_THAT(log, Not(Contains("Files were converted")));
      for (const char* kept : {"Accounts.Fil", "Account.002", "Account.020"}) {
        EXPECT_TRUE(HostFileExists(year + kept)) << kept;
      }
      for (const char* notMade : {"Register.Fil", "Acc_Log.Fil", "Acc_Log.New"}) {
        EXPECT_FALSE(HostFileExists(year + notMade)) << notMade;
      }
    }

    std::filesystem::remove(year + c.file);
    WriteFileBytes(year + c.file, bytes);
    const std::vector<std::string> log = Upgrade();
    EXPECT_THAT(log, Not(Contains(HasSubstr("not converted: "))));
    EXPECT_EQ(Books(), clean);
  }
}

// Version-3 files that stay because something in them has no place in version 4: an inventory
// item of a group TB.IN1 lacks, TB.PH2 records beyond the last entry of TB.PH1.
TEST_F(RerunTest, FilesSetAsideAreNeverConvertedAgainOverTheVersion4Files) {
  const struct {
    const char* what;
    std::vector<std::string> oldFiles;
    std::string damaged;
    std::vector<std::string> newFiles;
    uint32_t recLen;  // of the first new file
  } cases[] = {
      {"inventory", {"TB.IN1", "TB.IN2"}, "TB.IN2", {"Tb_Inven.Fil"}, 163},
      {"phone directory", {"TB.PH1", "TB.PH2"}, "TB.PH2", {"Tb_Phon1.Fil", "Tb_Phon2.Fil"}, 68},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FreshBooks();
    const std::string damaged = Data() + "/" + c.damaged;
    std::string bytes = ReadFileBytes(damaged);
    if (c.damaged == "TB.IN2") {
      bytes[0] = '\xFF';  // the first item's group
    } else {
      bytes += std::string(sizeof(PhoneLinesRec), ' ');  // lines of no entry
    }
    WriteFileBytes(damaged, bytes);
    std::map<std::string, std::string> old;
    for (const std::string& name : c.oldFiles) old[name] = ReadFileBytes(Data() + "/" + name);

    const std::vector<std::string> first = Upgrade();
    for (const std::string& name : c.oldFiles) {
      std::string kept = name;
      kept[2] = '_';
      kept += ".OLD";
      EXPECT_THAT(first, Contains("File " + name + " was not deleted: it is kept as " + kept));
      EXPECT_FALSE(HostFileExists(Data() + "/" + name)) << name;
      EXPECT_EQ(ReadFileBytes(Data() + "/" + kept), old[name]) << kept;
    }

    // Changed in version 4 since: a byte of the first record.
    const std::string changed = Data() + "/" + c.newFiles[0];
    std::string v4 = ReadFileBytes(changed);
    ASSERT_GT(v4.size(), c.recLen + 10);
    v4[c.recLen + 10] ^= 0x55;
    WriteFileBytes(changed, v4);
    const std::map<std::string, std::string> before = Books();

    Upgrade();
    EXPECT_EQ(Books(), before);
  }
}

}  // namespace
}  // namespace tb::e2e
