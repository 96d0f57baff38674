// tbupgrade in a real terminal: tmux gives it a pane, the test reads its progress bar (drawn in
// place, step by step) and the final report it leaves on the screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"
#include "tests/tmux_pane.h"

namespace tb::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(TbUpgradeTerminalTest, TheProgressBarAndTheFinalReportReadInAPane) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  TempDir root;
  const ProgramRun gen = GenerateBooks(
      root.Path(), {"--data-version", "2", "--seed", "5", "--registers", "600", "--years", "2"});
  ASSERT_EQ(gen.exitCode, 0) << gen.output;

  TmuxPane pane;
  // The short wait lets the recording of the pane's output start before the program does.
  const std::string command = "sleep 0.5; cd " + Quoted(root.Path()) + " && " +
                              Quoted(BinPath("tbupgrade")) + " TB DATA; echo \"exit code $?\"";
  ASSERT_TRUE(pane.Start(command, 100, 40));
  pane.RecordOutput(root.PathOf("pane.out"));
  ASSERT_TRUE(pane.WaitFor("exit code 0")) << pane.Text();

  const std::string written = ReadFileBytes(root.PathOf("pane.out"));
  // Each step redraws the one line: carriage return, erase, the bar, the count and the step.
  for (const std::string step :
       {"1/5 copy to", "2/5 upgrade23, year 1989", "3/5 upgrade23, year 1990", "4/5 upgrade34",
        "5/5 compare and check"}) {
    EXPECT_THAT(written, HasSubstr("] " + step)) << written;
  }
  EXPECT_THAT(written, HasSubstr("\r\x1b[K[#########...............] 3/5"));
  EXPECT_THAT(written, Not(HasSubstr("tbupgrade: step")));  // the plain lines are for pipes

  const std::string screen = pane.Text(true);
  EXPECT_THAT(screen, HasSubstr("[########################] done"));
  EXPECT_THAT(screen, HasSubstr("The books before and after the conversion:"));
  EXPECT_THAT(screen, HasSubstr("The check of the converted books:"));
  EXPECT_THAT(screen, HasSubstr("The books are now in version 4."));
  EXPECT_THAT(screen, HasSubstr("The original " + root.PathOf("DATA") + " is kept as " +
                                root.PathOf("DATA.backup-")));
}

}  // namespace
}  // namespace tb::e2e
