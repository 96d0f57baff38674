// upgrade34 in a real terminal: tmux gives it an 80 x 25 pane, the test answers the question
// with a key and reads the pane back while the program runs and after it has ended.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"
#include "tests/tmux_pane.h"

namespace tb::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(Upgrade34TerminalTest, TheQuestionTheLogAndTheFinalScreenReadInAPane) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  TempDir root;
  ProgramRun gen = GenerateBooks(
      root.Path(), {"--data-version", "3", "--seed", "3", "--registers", "200", "--years", "3"});
  ASSERT_EQ(gen.exitCode, 0) << gen.output;

  TmuxPane pane;
  const std::string command = "cd " + Quoted(root.PathOf("DATA")) +
                              " && TERM=xterm-256color TB=" + Quoted(root.PathOf("TB")) + " " +
                              Quoted(BinPath("upgrade34")) + "; echo \"exit code $?\"; sleep 30";
  ASSERT_TRUE(pane.Start(command));
  ASSERT_TRUE(pane.WaitFor("Do you want to continue? (y/n)")) << pane.Text();
  std::vector<std::string> rows = pane.Rows();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], "Tallybooks Version 4 Upgrade");
  EXPECT_EQ(rows[1], "Converts the data files of Tallybooks Version 3 to Version 4");
  EXPECT_EQ(rows[2], "Do you want to continue? (y/n)");
  EXPECT_FALSE(HostFileExists(root.PathOf("DATA/TB.LOG")));

  pane.SendKeys("y");
  ASSERT_TRUE(pane.WaitFor("exit code 0")) << pane.Text();
  // The final screen stays readable above the shell's next line (which may scroll its first row
  // into the history): the titles and the log's name on rows 1 to 4, the last messages scrolled
  // up through the region of rows 7 to 25.
  const std::string text = pane.Text(true);
  EXPECT_THAT(text, HasSubstr("Tallybooks Version 4 Upgrade"));
  EXPECT_THAT(text, HasSubstr("Errors and comments are written to file: TB.LOG"));
  EXPECT_THAT(text, HasSubstr("Done with Inventory"));
  const std::vector<std::string> final = pane.Rows(true);
  auto logName =
      std::find(final.begin(), final.end(), "Errors and comments are written to file: TB.LOG");
  ASSERT_NE(logName, final.end()) << text;
  ASSERT_GT(final.end() - logName, 20) << text;
  EXPECT_EQ(logName[1], "");  // rows 5 and 6 stay blank
  EXPECT_EQ(logName[2], "");
  EXPECT_EQ(logName[20], "Done with Reminder");  // row 24: the newest message
  // The region scrolled: the first log lines (the titles logged again) have left it.
  EXPECT_THAT(text, Not(HasSubstr("--------- Processing Directory 1989")));
  EXPECT_TRUE(HostFileExists(root.PathOf("DATA/Tb_Remin.Fil")));
}

}  // namespace
}  // namespace tb::e2e
