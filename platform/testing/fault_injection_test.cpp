/*
 * Runs real file operations in a temporary working directory and checks that armed faults strike
 * the chosen operation and leave the host as it was. Fault numbers count from the moment of
 * arming, so a test has to count each file operation between arming and the expected failure. The
 * fault state belongs to the whole process, which is why the fixture disarms it after each test.
 */
#include "platform/testing/fault_injection.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/testing/temp_dir.h"

namespace tb {
namespace {

class FaultInjectionTest : public ::testing::Test {
 protected:
  // Also clears faults that a test left armed when it stopped early. The body runs before `dir_`
  // is destroyed.
  ~FaultInjectionTest() override { ClearFileFaults(); }
  TempDir dir_{TempDir::Enter::kYes};
};

TEST_F(FaultInjectionTest, TheNthOperationFailsWithoutTouchingTheHost) {
  RecordFile file;
  FailFileOperation(1, kAccessDenied);
  EXPECT_EQ(file.Create("new.fil", 2), kAccessDenied);
  EXPECT_FALSE(file.IsOpen());
  FoundEntry found;
  EXPECT_EQ(FindFirst("new.fil", 0, found), kFileNotFound);  // nothing was created

  ASSERT_EQ(file.Create("new.fil", 2), kOk);
  ASSERT_EQ(file.Write("ab"), kOk);
  FailFileOperation(1, kDiskWriteError);
  // Both numbers count from here: 1 is the write of "cd", 2 the write of "ef" and 3 the close.
  FailFileOperation(3, kTooManyOpenFiles);
  EXPECT_EQ(file.Write("cd"), kDiskWriteError);
  EXPECT_EQ(file.Position(), 1u);  // not moved on
  ASSERT_EQ(file.Write("ef"), kOk);
  EXPECT_EQ(file.Close(), kTooManyOpenFiles);
  EXPECT_TRUE(file.IsOpen());  // the close did not happen
  // A fault is used up when it strikes, so the same call now succeeds.
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_EQ(ReadFileBytes(dir_.PathOf("new.fil")), "abef");
}

TEST_F(FaultInjectionTest, EveryCodedOperationCounts) {
  const uint64_t before = FileOperationCount();
  RecordFile file;
  std::string cwd;
  (void)file.Create("count.fil", 1);  // 1
  (void)file.IsOpen();                // accessors do not count
  (void)file.Close();                 // 2
  (void)file.Close();                 // 3: fails, counts all the same
  (void)GetCurrentDirectory(cwd);     // 4
  (void)DeleteFile("count.fil");      // 5
  // Compared with the count at the start, because earlier tests in this process have counted too.
  EXPECT_EQ(FileOperationCount() - before, 5u);
}

TEST_F(FaultInjectionTest, TheKillComesBeforeItsOperationTouchesTheHost) {
  // The kill takes the whole process, so it has to happen in a child.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    KillAtFileOperation(2);
    (void)MakeDirectory("First");
    (void)MakeDirectory("Second");
    // Reached only if the kill did not strike; the parent then fails at WIFSIGNALED. Leaving this
    // way skips the fixture's destructor, which would delete the directory the parent still looks
    // at.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  uint8_t attributes = 0;
  EXPECT_EQ(GetFileAttributes("First", attributes), kOk);
  EXPECT_EQ(GetFileAttributes("Second", attributes), kFileNotFound);
}

TEST_F(FaultInjectionTest, ClearedFaultsDoNotFire) {
  FailFileOperation(1, kAccessDenied);
  FailFileOperation(2, kAccessDenied);
  KillAtFileOperation(3);
  ClearFileFaults();
  // This and the next call are the two operations that had been armed to fail.
  EXPECT_EQ(MakeDirectory("Made"), kOk);
  EXPECT_EQ(RemoveDirectory("made"), kOk);
}

}  // namespace
}  // namespace tb
