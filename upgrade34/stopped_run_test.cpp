// upgrade34 killed at every file operation of a run, one after another, and run again: the second
// run must leave exactly the files that one whole run leaves (TB.LOG aside, which tells of the
// second run only). Each run is a child process, so that a kill leaves the files as a power cut
// or a killed program would.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/bills.h"
#include "data/control_config.h"
#include "data/inventory.h"
#include "data/phone.h"
#include "data/reminders.h"
#include "platform/program_stop.h"
#include "platform/testing/fault_injection.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_backend.h"
#include "upgrade34/driver.h"
#include "upgrade34/upgrade34_test_support.h"

namespace tb {
namespace {

template <typename Rec>
std::string Filled(int count, char fill) {
  return std::string(sizeof(Rec) * count, fill);
}

// A data directory with TB.EXE beside it and one year that holds every case the account step
// treats apart: a transfer on both sides, a card and a loan payment on both sides, an account
// the list lacks but a category names (the list is repaired), and an unlisted register (dumped);
// its phone directory is converted whole, its inventory has an item without its group.
void WriteBooks(const std::string& dir) {
  MakeHostDirectories(dir + "/1989");
  WriteFileBytes(dir + "/TB.EXE", "program");
  WriteFileBytes(dir + "/TB.CFG", Filled<ConfigV3>(1, '\0'));
  WriteFileBytes(dir + "/TB.PH1", Filled<PhoneEntryRec>(2, 'p'));
  WriteFileBytes(dir + "/TB.PH2", Filled<PhoneLinesRec>(2, ' '));
  WriteFileBytes(dir + "/TB.IN1", Filled<InventoryGroupRecV3>(1, '\0'));
  // The last item names a group TB.IN1 lacks: both inventory files are set aside.
  InventoryItemRecV3 orphan;
  orphan.GroupNo = 5;
  WriteFileBytes(dir + "/TB.IN2", Filled<InventoryItemRecV3>(2, '\0') + BytesOf(orphan));
  WriteFileBytes(dir + "/TB.RMD", Filled<ReminderRecV3>(2, 'r'));

  const std::string year = dir + "/1989/";
  ControlV3 control;
  control.VersionMajor = 3;
  WriteFileBytes(year + "Control.Fil", BytesOf(control));
  const std::vector<CategoryRecV3> categories = {
      Group(1, "Household", 0, 1), Item(1, 1, "Food"),         Item(1, 2, "Savings", 6),
      Group(2, "Transfers", 3, 2), Item(2, 1, "Out"),          Item(2, 2, "In"),
      Group(3, "Visa", 2, 1),      Item(3, 1, "Visa card", 3), Group(4, "Loans", 4, 1),
      Item(4, 1, "Car loan", 4)};
  WriteFileBytes(year + "Category.Fil", Bytes(categories));
  WriteFileBytes(year + "Summary.Fil", Filled<SummaryRecV3>(10, '\0'));
  WriteFileBytes(year + "Summary.Tot", Filled<SummaryRecV3>(3, '\0'));
  WriteFileBytes(year + "Accounts.Fil",
                 Bytes(std::vector<AccountV3>{Account(1, "Checking"), Account(2, "Savings box"),
                                              Account(3, "Visa", kCreditCardAccount, 3, 1),
                                              Account(4, "Car loan", kLoanAccount, 4, 1)}));
  const DateRec day = Date(1989, 3, 3);
  const auto registers = std::map<int, std::vector<RegisterEntryV3>>{
      {1,
       {Entry(day, "Groceries", 1, 1, -20), Entry(day, "To savings", 2, 1, 100),
        Entry(day, "Visa bill", 3, 1, 50), Entry(day, "Loan", 4, 1, 75)}},
      {2, {Entry(day, "From checking", 2, 2, 100)}},
      {3, {Entry(day, "Payment", 3, 1, 50)}},
      {4, {Entry(day, "Payment", 4, 1, 75)}},
      {6, {Entry(day, "Interest", 1, 1, 2)}},
      {9, {Entry(day, "Lost account", 1, 1, 9), Entry(day, "Lost again", 1, 1, 8)}}};
  for (const auto& [accountNo, entries] : registers) {
    WriteFileBytes(year + RegisterFileName(static_cast<uint8_t>(accountNo)), Bytes(entries));
  }
  WriteFileBytes(year + "Bills.Fil", Filled<BillRecV3>(2, 'b'));
}

struct ChildRun {
  bool killed = false;
  int exitCode = -1;
  uint64_t operations = 0;  // file operations of the run, when it was not killed
};

// Runs the program in `dir` in a child process, "y" typed; `killAt` > 0 kills it at that file
// operation of the run, `failAt` > 0 makes that operation fail with a disk read error.
ChildRun RunInChild(const std::string& dir, uint64_t killAt, uint64_t failAt = 0) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    int code = 0;
    if (chdir(dir.c_str()) != 0) _exit(101);
    ClearFileFaults();
    StartTestPlatform();
    PushKeys("y");
    ResetRun34();
    const uint64_t start = FileOperationCount();
    if (killAt > 0) KillAtFileOperation(killAt);
    if (failAt > 0) FailFileOperation(failAt, kDiskReadError);
    try {
      RunUpgrade34();
    } catch (const ProgramStop& stop) {
      code = stop.exitCode;
    }
    const uint64_t operations = FileOperationCount() - start;
    if (write(pipeEnds[1], &operations, sizeof operations) != sizeof operations) code = 102;
    _exit(code);
  }
  close(pipeEnds[1]);
  ChildRun run;
  if (child < 0) return run;
  int status = 0;
  waitpid(child, &status, 0);
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (read(pipeEnds[0], &run.operations, sizeof run.operations) != sizeof run.operations) {
    run.operations = 0;
  }
  close(pipeEnds[0]);
  return run;
}

// Every file below `root` but TB.LOG, by its path from `root`, with its bytes.
std::map<std::string, std::string> Books(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().filename() == "TB.LOG") continue;
    files[std::filesystem::relative(entry.path(), root).string()] = ReadFileBytes(entry.path());
  }
  return files;
}

// The names that differ between the two trees, each with what is wrong.
std::vector<std::string> Differences(const std::map<std::string, std::string>& whole,
                                     const std::map<std::string, std::string>& again) {
  std::vector<std::string> differences;
  for (const auto& [name, bytes] : whole) {
    auto found = again.find(name);
    if (found == again.end()) {
      differences.push_back(name + " is missing");
    } else if (found->second != bytes) {
      differences.push_back(name + " differs");
    }
  }
  for (const auto& [name, bytes] : again) {
    if (!whole.count(name)) differences.push_back(name + " is left over");
  }
  return differences;
}

void CopyTree(const std::string& from, const std::string& to) {
  std::filesystem::remove_all(to);
  std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

// The runs make their files durable as they go; in memory (where the machine has it) that costs
// nothing, and the test runs hundreds of them.
class StoppedRunTest : public ::testing::Test {
 protected:
  StoppedRunTest() {
    if (const char* old = getenv("TMPDIR")) oldTmpDir_ = old;
    if (std::filesystem::is_directory("/dev/shm")) setenv("TMPDIR", "/dev/shm", 1);
  }
  ~StoppedRunTest() override {
    if (oldTmpDir_.empty()) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", oldTmpDir_.c_str(), 1);
    }
  }

  // Writes the books at pristine_, runs the program once on a copy at work_ and keeps what it
  // left in expected_.
  void RunWhole() {
    WriteBooks(pristine_);
    CopyTree(pristine_, work_);
    whole_ = RunInChild(work_, 0);
    ASSERT_EQ(whole_.exitCode, 0);
    ASSERT_GT(whole_.operations, 100u);
    expected_ = Books(work_);
    ASSERT_FALSE(expected_.count("1989/Accounts.Fil")) << "the fixture converts the year";
    ASSERT_TRUE(expected_.count("TB_IN2.OLD")) << "the fixture sets the inventory files aside";
  }

  TempDir dir_;
  const std::string pristine_ = dir_.PathOf("pristine");
  const std::string work_ = dir_.PathOf("work");
  ChildRun whole_;
  std::map<std::string, std::string> expected_;

 private:
  std::string oldTmpDir_;
};

TEST_F(StoppedRunTest, ARunKilledAtAnyFileOperationIsFinishedByTheNext) {
  ASSERT_NO_FATAL_FAILURE(RunWhole());

  int failures = 0;
  std::map<std::string, std::string> previousStop;
  for (uint64_t killAt = 1; killAt <= whole_.operations && failures < 5; ++killAt) {
    CopyTree(pristine_, work_);
    ASSERT_TRUE(RunInChild(work_, killAt).killed) << "operation " << killAt;
    // Most operations only read: a stop there leaves what the stop before it left.
    std::map<std::string, std::string> stop = Books(work_);
    if (stop == previousStop) continue;
    previousStop = std::move(stop);
    // While the year's deletions are pending, the unlisted register's records must come through
    // to the log of the run that finishes them, as they are deleted after the run that logged
    // them first.
    const bool deletionsPending = previousStop.count("1989/Upgrade.Del") > 0;
    ASSERT_EQ(RunInChild(work_, 0).exitCode, 0) << "rerun after operation " << killAt;
    for (const std::string& difference : Differences(expected_, Books(work_))) {
      ADD_FAILURE() << "killed at operation " << killAt << " of " << whole_.operations << ": "
                    << difference;
      ++failures;
    }
    const std::string log = ReadFileBytes(work_ + "/TB.LOG");
    if (deletionsPending && (log.find("Lost account") == std::string::npos ||
                             log.find("Lost again") == std::string::npos)) {
      ADD_FAILURE() << "killed at operation " << killAt << ": the dump is not in the new log";
      ++failures;
    }
  }
}

// The same with a file operation that fails instead (a disk read error, whatever the operation):
// once the fault is gone, a second run must leave what one whole run leaves. A failure that the
// run reported nowhere (a directory search that failed reads as a file not there) is passed over;
// KEYFILE.ERR, the report of a failure the keyed-file layer stops on, is not part of the books.
TEST_F(StoppedRunTest, ARunThatMetAFailedFileOperationIsFinishedByTheNext) {
  ASSERT_NO_FATAL_FAILURE(RunWhole());

  int failures = 0;
  int reported = 0;
  for (uint64_t failAt = 1; failAt <= whole_.operations && failures < 5; ++failAt) {
    CopyTree(pristine_, work_);
    const ChildRun failed = RunInChild(work_, 0, failAt);
    const bool keyedReport =
        HostFileExists(work_ + "/KEYFILE.ERR") || HostFileExists(work_ + "/1989/KEYFILE.ERR");
    const std::string log =
        HostFileExists(work_ + "/TB.LOG") ? ReadFileBytes(work_ + "/TB.LOG") : "";
    if (failed.exitCode == 0 && !keyedReport && log.find("Disk read error") == std::string::npos) {
      continue;
    }
    ++reported;
    ASSERT_EQ(RunInChild(work_, 0).exitCode, 0) << "rerun after operation " << failAt;
    std::map<std::string, std::string> again = Books(work_);
    again.erase("KEYFILE.ERR");
    again.erase("1989/KEYFILE.ERR");
    for (const std::string& difference : Differences(expected_, again)) {
      ADD_FAILURE() << "failed at operation " << failAt << " of " << whole_.operations << ": "
                    << difference;
      ++failures;
    }
  }
  EXPECT_GT(reported, 100);
}

}  // namespace
}  // namespace tb
