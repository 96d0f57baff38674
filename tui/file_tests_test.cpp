/*
 * Runs the two file tests against host files in a temporary directory that holds an ordinary, a
 * read-only and a hidden file and a directory. Names are often asked for in another letter case
 * than they were created in, so the lookup's disregard of case is tested along the way.
 */
#include "tui/file_tests.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/files.h"
#include "platform/testing/fault_injection.h"
#include "platform/testing/temp_dir.h"

namespace tb {
namespace {

class FileTestsTest : public ::testing::Test {
 protected:
  FileTestsTest() {
    WriteFileBytes(dir_.PathOf("Accounts.Fil"), "");
    WriteFileBytes(dir_.PathOf("ro.fil"), "");
    chmod(dir_.PathOf("ro.fil").c_str(), 0444);
    WriteFileBytes(dir_.PathOf(".hidden"), "");
    MakeHostDirectories(dir_.PathOf("1989"));
  }
  // A fault still set would strike a file call of the next test, so it is cleared here, where it
  // also happens after a failed assertion.
  ~FileTestsTest() override { ClearFileFaults(); }
  // The tests pass names without a path, so this directory has to be the current one while they
  // run.
  TempDir dir_{TempDir::Enter::kYes};
};

TEST_F(FileTestsTest, OnlyOrdinaryFilesExist) {
  struct Case {
    const char* name;
    bool exists;
  } cases[] = {
      {"ACCOUNTS.FIL", true},
      {"ro.fil", true},
      {"*.FIL", true},
      {"Acc*.*", true},
      {".hidden", false},
      {"1989", false},
      {"none", false},
      {"nodir\\Accounts.Fil", false},
      {"C:\\Accounts.Fil", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FileExists(c.name), c.exists) << c.name;
}

TEST_F(FileTestsTest, DeleteFileIfExistsIsSilent) {
  DeleteFileIfExists("none");
  DeleteFileIfExists("1989");   // a directory is no file
  DeleteFileIfExists("*.FIL");  // a delete takes no wildcards
  EXPECT_TRUE(FileExists("accounts.fil"));
  DeleteFileIfExists("accounts.fil");
  EXPECT_FALSE(FileExists("Accounts.Fil"));
  FailFileOperation(2, kAccessDenied);  // the search succeeds, the delete fails: dropped
  DeleteFileIfExists("RO.FIL");
  EXPECT_TRUE(FileExists("ro.fil"));
}

TEST_F(FileTestsTest, DeletesTheFileFoundWhenADirectorySortsFirst) {
  MakeHostDirectories(dir_.PathOf("TEMP.RMD"));
  // Both names can exist side by side only where the host tells upper and lower case apart. The
  // search for "Temp.Rmd" matches either and has to pass over the directory.
  WriteFileBytes(dir_.PathOf("temp.rmd"), "");
  DeleteFileIfExists("Temp.Rmd");
  EXPECT_FALSE(FileExists("Temp.Rmd"));
  uint8_t attributes = 0;
  EXPECT_EQ(GetFileAttributes("TEMP.RMD", attributes), kOk);  // the directory stays
}

}  // namespace
}  // namespace tb
