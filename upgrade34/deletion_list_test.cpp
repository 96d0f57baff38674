#include "upgrade34/deletion_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/file_tests.h"
#include "upgrade34/register_report.h"
#include "upgrade34/upgrade34_test_support.h"

namespace tb {
namespace {

using DeletionListTest = Upgrade34Test;

TEST_F(DeletionListTest, TheNextRunLogsTheDumpsAgainAndDeletesTheListedFiles) {
  const RegisterEntryV3 lost = Entry(Date(1989, 3, 3), "Lost", 1, 2, 9.5);
  for (const char* name : {"Accounts.fil", "Account.001", "Account.009", "Bills.Fil"}) {
    WriteFileBytes(Path(name), "data");
  }
  std::vector<ListedFile> files = {FileToDelete("Accounts.fil"), FileToDelete("Account.001"),
                                   ListedFile{"Account.009", true, {lost, lost}}};
  ASSERT_TRUE(WriteDeletionList(files));
  // Stopped after the register went: its dump is only in the list now.
  DeleteFileIfExists("Account.009");

  FinishStoppedDeletions();

  const std::vector<std::string> log = LogLines();
  const std::vector<std::string> expected = {
      "Deleting the version 3 files that a stopped run left",
      "",
      kErrorBannerLine,
      "",
      "File: Account.009 was not converted since it was not in the ACCOUNTS.FIL",
      "Converting its contents in ASCII",
      std::string(UnlistedRecordLine(lost)),
      std::string(UnlistedRecordLine(lost)),
      "File Account.009 deleted"};
  EXPECT_EQ(log, expected);
  for (const char* gone : {"Accounts.fil", "Account.001", "Upgrade.Del"}) {
    EXPECT_FALSE(FileExists(gone)) << gone;
  }
  EXPECT_TRUE(FileExists("Bills.Fil"));
}

// A list left by a delete that failed (TB.PH1 stayed) is carried into the next list written in
// the directory, so that its file still goes; files set aside take their kept names.
TEST_F(DeletionListTest, AListLeftByAFailedDeleteIsCarriedIntoTheNext) {
  for (const char* name : {"TB.PH1", "TB.IN1", "TB.IN2"}) WriteFileBytes(Path(name), name);
  std::vector<ListedFile> phone = {FileToDelete("TB.PH1"), FileToDelete("TB.PH2")};
  ASSERT_TRUE(WriteDeletionList(phone));

  std::vector<ListedFile> inventory = {FileToKeep("TB.IN1"), FileToKeep("TB.IN2")};
  ASSERT_TRUE(WriteDeletionList(inventory));
  EXPECT_EQ(inventory.size(), 4u);
  DeleteListedFiles(inventory);

  for (const char* gone : {"TB.PH1", "TB.IN1", "TB.IN2", "Upgrade.Del"}) {
    EXPECT_FALSE(FileExists(gone)) << gone;
  }
  EXPECT_EQ(ReadFileBytes(Path("TB_IN1.OLD")), "TB.IN1");
  EXPECT_EQ(ReadFileBytes(Path("TB_IN2.OLD")), "TB.IN2");
}

TEST_F(DeletionListTest, AListThisProgramDidNotWriteDeletesNothing) {
  const std::string first = "upgrade34: version 3 files to delete\r\n";
  const std::string last = "end of the list\r\n";
  const std::string lists[] = {
      "D Account.001\r\n" + last,                  // no first line
      first + "D Bills.Fil\r\n" + last,            // a name this program never deletes
      first + "D Account.001\r\nR 00\r\n" + last,  // a record line after a plain file
      first + "U Account.009\r\nR " + std::string(114, 'G') + "\r\n" + last,
      first + last + "D Account.001\r\n",  // lines after the last
  };
  for (const std::string& list : lists) {
    WriteFileBytes(Path("Upgrade.Del"), list);
    WriteFileBytes(Path("Account.001"), "data");
    WriteFileBytes(Path("Bills.Fil"), "data");
    ASSERT_EQ(Run34().conversionLog.Create("TB.LOG"), kOk);
    FinishStoppedDeletions();
    std::vector<ListedFile> files = {FileToDelete("Account.001")};
    EXPECT_FALSE(WriteDeletionList(files));  // not written over either
    const std::vector<std::string> notOurs =
        ErrorLines("Upgrade.Del was not written by this program; left as it is");
    std::vector<std::string> expected = notOurs;
    expected.insert(expected.end(), notOurs.begin(), notOurs.end());
    EXPECT_EQ(LogLines(), expected) << list;
    EXPECT_TRUE(FileExists("Account.001")) << list;
    EXPECT_TRUE(FileExists("Bills.Fil")) << list;
    EXPECT_EQ(ReadFileBytes(Path("Upgrade.Del")), list);
  }
}

// A list cut short while it was written (before any file went) is dropped, its files kept.
TEST_F(DeletionListTest, AnUnfinishedListIsDropped) {
  const std::string first = "upgrade34: version 3 files to delete\r\n";
  for (const std::string& list : {std::string(), first, first + "D Account.001\r\n",
                                  first + "D Account.0", first + "U Account.009\r\nR 0A1B"}) {
    WriteFileBytes(Path("Upgrade.Del"), list);
    WriteFileBytes(Path("Account.001"), "data");
    ASSERT_EQ(Run34().conversionLog.Create("TB.LOG"), kOk);
    FinishStoppedDeletions();
    EXPECT_TRUE(LogLines().empty()) << list;
    EXPECT_FALSE(FileExists("Upgrade.Del")) << list;
    EXPECT_TRUE(FileExists("Account.001")) << list;
  }
}

}  // namespace
}  // namespace tb
