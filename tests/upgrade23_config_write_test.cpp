// upgrade23 at the end of a run, where it writes TB.CFG and the version-3 control file: a TB.CFG
// that cannot be replaced is written in place, and a run that could not write it (or the control
// file) is finished by a rerun once the cause is put right, with the bytes of a run that was never
// stopped and nothing converted a second time.
//
// The runs are made in this process on the test platform (a stop's alarm costs no real time), on
// a small tbgen installation with a TB.CFG.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/program_stop.h"
#include "platform/testing/fault_injection.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_backend.h"
#include "tests/program_runs.h"
#include "upgrade23/driver.h"
#include "upgrade23/run_state.h"

namespace tb::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kKeys = "\r1989\ryy";  // the data directory TB.CFG holds, 1989, both questions y
const std::string kCompleted = "Congratulations!   Upgrade completed.";

std::string Row(int row) {
  std::string text = ScreenRow(row - 1);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class Upgrade23ConfigWriteTest : public ::testing::Test {
 protected:
  // The installation afresh, the same bytes each time (its TB.CFG names its data directory).
  void Fresh() {
    RestoreModes();
    for (const char* part : {"TB", "DATA"}) fs::remove_all(root_.PathOf(part));
    const ProgramRun gen = GenerateBooks(
        root_.Path(), {"--data-version", "2", "--years", "1", "--registers", "12", "--config"});
    ASSERT_EQ(gen.exitCode, 0) << gen.output;
  }
  void TearDown() override { RestoreModes(); }
  void RestoreModes() {
    if (fs::exists(Tb())) fs::permissions(Tb(), fs::perms::owner_all);
    if (fs::exists(Tb() + "/TB.CFG")) {
      fs::permissions(Tb() + "/TB.CFG", fs::perms::owner_read | fs::perms::owner_write);
    }
  }
  std::string Tb() const { return root_.PathOf("TB"); }

  // One run of upgrade23 in the data directory, the file operations `failing` (counted from the
  // start of the run, 1 = the first) failing with a disk write error. Returns message row 24.
  std::string Run(const std::vector<uint64_t>& failing = {}) {
    StartTestPlatform();
    ResetRun23();
    const std::string started = fs::current_path();
    setenv("TB", Tb().c_str(), 1);
    EXPECT_EQ(SetCurrentDirectory(root_.PathOf("DATA")), 0);
    PushKeys(kKeys);
    ClearFileFaults();
    for (uint64_t nth : failing) FailFileOperation(nth, kDiskWriteError);
    const uint64_t before = FileOperationCount();
    try {
      RunUpgrade23({});
    } catch (const ProgramStop&) {
    }
    operations_ = FileOperationCount() - before;
    ClearFileFaults();
    ResetRun23();
    unsetenv("TB");
    (void)SetCurrentDirectory(started);  // back where the test started
    return Row(24);
  }

  // The files of a run that was never stopped, and the file operations it made.
  void CleanRun() {
    Fresh();
    ASSERT_EQ(Run(), kCompleted);
    expected_ = TreeBytes(root_.Path());
    cleanOperations_ = operations_;
  }

  // A stopped run is run again; then every file must be as the clean run left it.
  void ExpectFinished(const std::string& firstRow, const std::string& what) {
    if (firstRow != kCompleted) {
      const std::string rerun = Run();
      // After the control file was in place only the journal's removal may be left: the rerun
      // then stops at the version-3 control file, and removes the journal.
      EXPECT_TRUE(rerun == kCompleted || rerun == "Error on File: Control.Fil")
          << what << ": the rerun ends with " << rerun;
    }
    const auto files = TreeBytes(root_.Path());
    std::vector<std::string> differing;
    for (const auto& [name, bytes] : expected_) {
      if (!files.count(name) || files.at(name) != bytes) differing.push_back(name);
    }
    for (const auto& [name, bytes] : files) {
      if (!expected_.count(name)) differing.push_back(name + " (not in a clean run)");
    }
    EXPECT_EQ(differing, std::vector<std::string>{}) << what << " (first run: " << firstRow << ")";
  }

  TempDir root_;
  std::map<std::string, std::string> expected_;
  uint64_t operations_ = 0;
  uint64_t cleanOperations_ = 0;
};

TEST_F(Upgrade23ConfigWriteTest, ConfigThatCannotBeReplacedIsWrittenInPlaceOrByTheRerun) {
  CleanRun();
  const std::string config = Tb() + "/TB.CFG";
  const bool root = geteuid() == 0;  // permissions do not stop root's writes
  struct Case {
    std::string what;
    bool needsPermissions;
    std::function<void()> spoil, putRight;
    std::string firstRow;
  };
  const Case cases[] = {
      {"directory read-only, TB.CFG writable", true,
       [&] { fs::permissions(Tb(), fs::perms::owner_read | fs::perms::owner_exec); },
       [&] { RestoreModes(); }, kCompleted},
      {"work name taken by a directory", false, [&] { fs::create_directory(Tb() + "/TB.NEW"); },
       [&] { fs::remove(Tb() + "/TB.NEW"); }, kCompleted},
      {"directory and TB.CFG read-only", true,
       [&] {
         fs::permissions(config, fs::perms::owner_read);
         fs::permissions(Tb(), fs::perms::owner_read | fs::perms::owner_exec);
       },
       [&] { RestoreModes(); }, "Error on File: " + config},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsPermissions && root) continue;  // the fault sweep below covers these as root
    Fresh();
    c.spoil();
    const std::string first = Run();
    EXPECT_EQ(first, c.firstRow);
    if (first != kCompleted) {
      EXPECT_TRUE(fs::exists(root_.PathOf("DATA/1989/UPGRADE.JNL"))) << "the journal stays";
    }
    c.putRight();
    ExpectFinished(first, c.what);
  }
}

// Every operation of the end of the run fails in turn: alone (a failure the run may get round),
// and with every operation after it (a disk that takes nothing more from then on). The last 16
// operations of a clean run are closing the year's files, TB.CFG (work file, its place), the
// control file (the same), the journal's removal and the change back to the start directory.
TEST_F(Upgrade23ConfigWriteTest, RunStoppedAtAnyOperationOfItsEndIsFinishedByARerun) {
  CleanRun();
  ASSERT_GT(cleanOperations_, 16u);
  for (uint64_t nth = cleanOperations_ - 15; nth <= cleanOperations_; ++nth) {
    for (bool fromThenOn : {false, true}) {
      const std::string what =
          "operation " + std::to_string(nth) + (fromThenOn ? " and every later one" : " alone");
      SCOPED_TRACE(what);
      Fresh();
      std::vector<uint64_t> failing = {nth};
      for (uint64_t later = nth + 1; fromThenOn && later <= nth + 40; ++later) {
        failing.push_back(later);
      }
      ExpectFinished(Run(failing), what);
    }
  }
}

}  // namespace
}  // namespace tb::e2e
