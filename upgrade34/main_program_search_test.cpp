/*
 * Runs FindMainProgram on directory trees built by each test, with PATH and TB replaced while the
 * test runs, and compares Run34().programDir with the directory that holds the program. Between
 * them the tests cover the order of the search, the entries it must pass over and the end of the
 * run when nothing is found.
 */
#include "upgrade34/main_program_search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/program_stop.h"
#include "platform/testing/scoped_environment.h"
#include "upgrade34/upgrade34_test_support.h"

namespace tb {
namespace {

using ::testing::ElementsAre;

using MainProgramSearchTest = Upgrade34Test;

TEST_F(MainProgramSearchTest, FindsTheProgramInTheCurrentDirectory) {
  // The search asks for TB.EXE, so this also needs a match that ignores case.
  WriteFileBytes(Path("tb.exe"), "");
  ScopedEnvironment path("PATH", "");
  FindMainProgram();
  EXPECT_EQ(Run34().programDir, dir_.Path() + "/");
}

TEST_F(MainProgramSearchTest, FindsTheProgramAlongTbWhenPathHasNone) {
  MakeHostDirectories(Path("bin"));
  MakeHostDirectories(Path("prog/TB.EXE"));  // a directory of that name is no match
  MakeHostDirectories(Path("tallybooks"));
  WriteFileBytes(Path("tallybooks/TB.EXE"), "");
  ScopedEnvironment path("PATH", Path("bin"));
  // The first entry does not exist and the second holds a directory named TB.EXE; the search must
  // pass over both to reach the third.
  ScopedEnvironment tb("TB", Path("nowhere") + ";" + Path("prog") + ";" + Path("tallybooks"));
  FindMainProgram();
  EXPECT_EQ(Run34().programDir, Path("tallybooks") + "/");
}

TEST_F(MainProgramSearchTest, ADirectoryWrittenTheDosWayIsSearchedToo) {
  MakeHostDirectories(Path("Tally/Books"));
  WriteFileBytes(Path("Tally/Books/TB.EXE"), "");
  ScopedEnvironment path("PATH", "");
  // Lower case and backslashes go in, yet the result must carry the names as they stand on disk,
  // "Tally/Books", with a single slash at its end.
  ScopedEnvironment tb("TB", dir_.Path() + "\\tally\\books\\");
  FindMainProgram();
  EXPECT_EQ(Run34().programDir, Path("Tally/Books") + "/");
}

TEST_F(MainProgramSearchTest, PathComesBeforeTb) {
  MakeHostDirectories(Path("a"));
  MakeHostDirectories(Path("b"));
  WriteFileBytes(Path("a/TB.EXE"), "");
  WriteFileBytes(Path("b/TB.EXE"), "");
  ScopedEnvironment path("PATH", Path("a") + "/");
  ScopedEnvironment tb("TB", Path("b"));
  FindMainProgram();
  EXPECT_EQ(Run34().programDir, Path("a") + "/");
}

TEST_F(MainProgramSearchTest, AMissingProgramEndsTheRun) {
  ScopedEnvironment path("PATH", Path("bin"));
  ScopedEnvironment tb("TB", "");
  try {
    FindMainProgram();
    FAIL() << "the run went on";
  } catch (const ProgramStop& stop) {
    // The stop carries exit code 0, which main returns as the program's own.
    EXPECT_EQ(stop.exitCode, 0);
  }
  EXPECT_THAT(LogLines(), ElementsAre("", kErrorBannerLine, "Cannot find TB file"));
}

}  // namespace
}  // namespace tb
