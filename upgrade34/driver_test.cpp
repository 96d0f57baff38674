/*
 * Tests the question asked before the run, the search for TB.EXE and the handling of fiscal-year
 * directories. Files are set up under the fixture's directory through Path, and the outcome is
 * read back from the state in Run34, the log and the current directory. An ended run shows up as a
 * ProgramStop, which the test catches before it looks at the log.
 */
#include "upgrade34/driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/program_stop.h"
#include "platform/testing/scoped_environment.h"
#include "upgrade34/upgrade34_test_support.h"

namespace tb {
namespace {

using ::testing::ElementsAre;

using DriverTest = Upgrade34Test;

TEST_F(DriverTest, AskYesNoWaitsForAnAnswer) {
  struct Case {
    std::string keys;
    bool answer;
  };
  // The explicit length 2 keeps the leading zero byte, at which a C string would end. If that 0
  // were merely skipped as an ignored key, the y after it would answer true before the n is read.
  const Case cases[] = {
      {"y", true},
      {"Y", true},
      {"n", false},
      {"N", false},
      {"\x1b", false},
      {"q1 \ry", true},                      // other keys are ignored
      {std::string("\0y", 2) + "n", false},  // 0 then 'y' is an extended key, never a yes
      {std::string("\0\x15", 2) + "Y", true},
  };
  for (const Case& c : cases) {
    StartTestPlatform();
    PushKeys(c.keys);
    EXPECT_EQ(AskYesNo(), c.answer) << "keys " << testing::PrintToString(c.keys);
  }
}

// No key is pushed, so the key loop must take the end of input as an answer or it would never
// return.
TEST_F(DriverTest, AskYesNoAtTheEndOfInputIsNo) {
  StartTestPlatform();
  EXPECT_FALSE(AskYesNo());
}

TEST_F(DriverTest, FindsTheProgramInTheCurrentDirectory) {
  WriteFileBytes(Path("tb.exe"), "");
  ScopedEnvironment path("PATH", "");
  FindMainProgram();
  EXPECT_EQ(Run34().programDir, dir_.Path() + "/");
}

// The directory in PATH lacks the program, so the semicolon list in TB is walked past a missing
// directory and a false match to its third entry.
TEST_F(DriverTest, FindsTheProgramAlongTbWhenPathHasNone) {
  MakeHostDirectories(Path("bin"));
  MakeHostDirectories(Path("prog/TB.EXE"));  // a directory of that name is no match
  MakeHostDirectories(Path("tallybooks"));
  WriteFileBytes(Path("tallybooks/TB.EXE"), "");
  ScopedEnvironment path("PATH", Path("bin"));
  ScopedEnvironment tb("TB", Path("nowhere") + ";" + Path("prog") + ";" + Path("tallybooks"));
  FindMainProgram();
  EXPECT_EQ(Run34().programDir, Path("tallybooks") + "/");
}

TEST_F(DriverTest, PathComesBeforeTb) {
  MakeHostDirectories(Path("a"));
  MakeHostDirectories(Path("b"));
  WriteFileBytes(Path("a/TB.EXE"), "");
  WriteFileBytes(Path("b/TB.EXE"), "");
  // The slash already at the end must not be doubled in programDir.
  ScopedEnvironment path("PATH", Path("a") + "/");
  ScopedEnvironment tb("TB", Path("b"));
  FindMainProgram();
  EXPECT_EQ(Run34().programDir, Path("a") + "/");
}

TEST_F(DriverTest, AMissingProgramEndsTheRun) {
  ScopedEnvironment path("PATH", Path("bin"));
  ScopedEnvironment tb("TB", "");
  try {
    FindMainProgram();
    FAIL() << "the run went on";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitCode, 0);
  }
  EXPECT_THAT(LogLines(), ElementsAre("", kErrorBannerLine, "Cannot find TB file"));
}

// Index i stands for 1985 + i, so 1986 is index 1 and 1991 is index 6. The plain file 1988 counts
// as found too, at index 3: the scan does not tell it from a directory, and entering it fails
// later.
TEST_F(DriverTest, YearScanLooksAt1985To1991Only) {
  for (const char* name : {"1984", "1986", "1991", "1992"}) MakeHostDirectories(Path(name));
  WriteFileBytes(Path("1988"), "a file, not a directory");
  ScanYearDirectories();
  const bool expected[7] = {false, true, false, true, false, false, true};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Run34().yearFound[i], expected[i]) << 1985 + i;
}

TEST_F(DriverTest, AYearThatCannotBeEnteredIsLoggedAndSkipped) {
  WriteFileBytes(Path("1988"), "");
  ProcessYearDirectory(1988);
  EXPECT_THAT(LogLines(), ElementsAre("", kErrorBannerLine, "Cannot change to directory 1988"));
}

TEST_F(DriverTest, AConvertedDirectoryIsLeftAlone) {
  MakeHostDirectories(Path("1989"));
  for (const char* name : {"CATEGORY.FIL", "Register.Fil", "acc_log.fil"}) {
    WriteFileBytes(Path(std::string("1989/") + name), "");
  }
  // The presence of the three files, even empty ones, marks the directory as converted, so these
  // bytes must survive unchanged.
  WriteFileBytes(Path("1989/Control.Fil"), std::string(46, '\x03'));
  ProcessYearDirectory(1989);
  EXPECT_THAT(LogLines(),
              ElementsAre("", "--------- Processing Directory 1989", "Files were converted", ""));
  EXPECT_EQ(ReadFileBytes(Path("1989/Control.Fil")), std::string(46, '\x03'));
  std::string cwd;
  ASSERT_EQ(GetCurrentDirectory(cwd), kOk);
  EXPECT_EQ(cwd, dir_.Path());
}

TEST_F(DriverTest, ALostWayBackEndsTheRun) {
  MakeHostDirectories(Path("1990"));
  for (const char* name : {"Category.Fil", "Register.Fil", "Acc_Log.Fil"}) {
    WriteFileBytes(Path(std::string("1990/") + name), "");
  }
  // Entering 1990 still works, but the way back fails. Going on would resolve later relative names
  // in the wrong directory, so the run has to end.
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
