/*
 * Runs the year scan and the processing of single years in a temporary directory, and judges them
 * by the flags, log lines, file contents and current directory they leave. No case here reaches
 * the conversion of an unconverted year.
 */
#include "upgrade34/year_directories.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/program_stop.h"
#include "upgrade34/upgrade34_test_support.h"

namespace tb {
namespace {

using ::testing::ElementsAre;

using YearDirectoriesTest = Upgrade34Test;

// Flags are indexed by year minus 1985, so 1986, 1988 and 1991 set 1, 3 and 6. The plain file 1988
// counts too, since the scan accepts it.
TEST_F(YearDirectoriesTest, YearScanLooksAt1985To1991Only) {
  for (const char* name : {"1984", "1986", "1991", "1992"}) MakeHostDirectories(Path(name));
  WriteFileBytes(Path("1988"), "a file, not a directory");
  ScanYearDirectories();
  const bool expected[7] = {false, true, false, true, false, false, true};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Run34().yearFound[i], expected[i]) << 1985 + i;
}

// The change of directory fails before the processing line is logged, so the error stands alone.
TEST_F(YearDirectoriesTest, AYearThatCannotBeEnteredIsLoggedAndSkipped) {
  WriteFileBytes(Path("1988"), "");
  ProcessYearDirectory(1988);
  EXPECT_THAT(LogLines(), ElementsAre("", kErrorBannerLine, "Cannot change to directory 1988"));
}

TEST_F(YearDirectoriesTest, AConvertedDirectoryIsLeftAlone) {
  MakeHostDirectories(Path("1989"));
  // The mixed case shows that the converted check ignores the case of file names.
  for (const char* name : {"CATEGORY.FIL", "Register.Fil", "acc_log.fil"}) {
    WriteFileBytes(Path(std::string("1989/") + name), "");
  }
  WriteFileBytes(Path("1989/Control.Fil"), std::string(46, '\x03'));
  ProcessYearDirectory(1989);
  EXPECT_THAT(LogLines(),
              ElementsAre("", "--------- Processing Directory 1989", "Files were converted", ""));
  EXPECT_EQ(ReadFileBytes(Path("1989/Control.Fil")), std::string(46, '\x03'));
  std::string cwd;
  ASSERT_EQ(GetCurrentDirectory(cwd), kOk);
  EXPECT_EQ(cwd, dir_.Path());
}

TEST_F(YearDirectoriesTest, ALostWayBackEndsTheRun) {
  MakeHostDirectories(Path("1990"));
  for (const char* name : {"Category.Fil", "Register.Fil", "Acc_Log.Fil"}) {
    WriteFileBytes(Path(std::string("1990/") + name), "");
  }
  // Entering 1990 still works; only the return fails, which ends the run by a ProgramStop.
  Run34().startDir = Path("gone");
  try {
    ProcessYearDirectory(1990);
    FAIL() << "the run went on";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitCode, 0);
  }
  const std::vector<std::string> lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Cannot change to directory " + Path("gone"));
  (void)SetCurrentDirectory(dir_.Path());  // back where the test started
}

}  // namespace
}  // namespace tb
