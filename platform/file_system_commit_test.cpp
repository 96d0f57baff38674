/*
 * Runs a batch from start to end: files are written and closed between one Begin and one Commit,
 * moved over older files with ReplaceFileLater, and the moves are made durable by CommitDirectory.
 * The order matters, since a new file has to be on disk before it takes over the name of an old
 * one. A second test injects failures to show what state a failed step leaves behind.
 */
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/testing/fault_injection.h"
#include "platform/testing/temp_dir.h"

namespace tb {
namespace {

// Many files written, made durable together, then swapped in for old ones without a sync each.
TEST(FileSystemCommitTest, WorkFilesMadeDurableTogetherThenSwappedIn) {
  TempDir dir(TempDir::Enter::kYes);
  MakeHostDirectories(dir.PathOf("Work"));
  WriteFileBytes(dir.PathOf("Account.001"), "old one");
  WriteFileBytes(dir.PathOf("Account.002"), "old two");

  FileSystemCommit commit;
  EXPECT_EQ(commit.Commit(), kFileNotOpen);  // nothing begun
  ASSERT_EQ(commit.Begin("."), kOk);
  // Both names lead into Work although case and separators differ.
  for (const char* name : {"work\\account.001", "WORK/Account.002"}) {
    RecordFile file;
    ASSERT_EQ(file.Create(name, 3), kOk);
    ASSERT_EQ(file.Write("new"), kOk);
    // Write-back is asked for while the file is still open; the same call after Close gives
    // kFileNotOpen.
    ASSERT_EQ(file.StartWriteBack(), kOk);
    ASSERT_EQ(file.Close(), kOk);
    EXPECT_EQ(file.StartWriteBack(), kFileNotOpen);
  }
  ASSERT_EQ(commit.Commit(), kOk);
  ASSERT_EQ(ReplaceFileLater("work\\account.001", "ACCOUNT.001"), kOk);
  ASSERT_EQ(ReplaceFileLater("Work\\Account.002", "Account.002"), kOk);
  ASSERT_EQ(CommitDirectory("."), kOk);

  EXPECT_EQ(ReadFileBytes(dir.PathOf("Account.001")), "new");  // under the old spelling
  EXPECT_EQ(ReadFileBytes(dir.PathOf("Account.002")), "new");
  EXPECT_EQ(ReplaceFileLater("Work\\Account.002", "Account.002"), kFileNotFound);  // moved
  EXPECT_EQ(ReplaceFileLater("Gone\\Account.002", "Account.002"), kPathNotFound);
  // Deletions made durable together in the same way.
  ASSERT_EQ(DeleteFileLater("account.001"), kOk);
  EXPECT_EQ(DeleteFileLater("Account.001"), kFileNotFound);
  EXPECT_EQ(DeleteFileLater("Work"), kAccessDenied);  // a directory
  EXPECT_EQ(DeleteFileLater("Gone\\Account.002"), kPathNotFound);
  ASSERT_EQ(CommitDirectory("."), kOk);
  FoundEntry found;
  EXPECT_EQ(FindFirst("Account.001", 0, found), kFileNotFound);
  EXPECT_EQ(ReadFileBytes(dir.PathOf("Account.002")), "new");
  EXPECT_EQ(CommitDirectory("Gone"), kPathNotFound);
  EXPECT_EQ(CommitDirectory("Account.001"), kPathNotFound);  // a file, not a directory
  // The failed Begin leaves nothing begun, so the Commit after it reports kFileNotOpen rather than
  // success.
  EXPECT_EQ(commit.Begin("Gone"), kPathNotFound);
  EXPECT_EQ(commit.Commit(), kFileNotOpen);
}

TEST(FileSystemCommitTest, EachStepIsAFileOperationThatCanFail) {
  TempDir dir(TempDir::Enter::kYes);
  FileSystemCommit commit;
  ClearFileFaults();
  FailFileOperation(1, kDiskWriteError);
  EXPECT_EQ(commit.Begin("."), kDiskWriteError);
  ASSERT_EQ(commit.Begin("."), kOk);
  FailFileOperation(1, kDiskWriteError);
  // A failed Commit keeps what was begun: the one at the end of the test succeeds without another
  // Begin.
  EXPECT_EQ(commit.Commit(), kDiskWriteError);
  FailFileOperation(1, kAccessDenied);
  EXPECT_EQ(CommitDirectory("."), kAccessDenied);
  ClearFileFaults();
  EXPECT_EQ(commit.Commit(), kOk);
}

}  // namespace
}  // namespace tb
