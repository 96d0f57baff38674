// upgrade23 in a real terminal: tmux gives it an 80 x 25 pane, the test types the answers and
// reads the pane back while the program waits and after it has ended; everything the program
// sent to the terminal is kept too, for the progress lines that go by.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"
#include "tests/tmux_pane.h"
#include "tests/upgrade23_pane.h"

namespace tb::e2e {
namespace {

using ::testing::HasSubstr;

TEST(Upgrade23TerminalTest, PromptsProgressAndTheFinalMessageInAPane) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  TempDir root;
  // Enough records that converting them takes several of the terminal's frames on a fast
  // machine too: a frame that falls while they convert shows the record progress.
  ProgramRun gen = GenerateBooks(root.Path(), {"--data-version", "2", "--seed", "2", "--registers",
                                               "1500000", "--years", "1"});
  ASSERT_EQ(gen.exitCode, 0) << gen.output;

  TmuxPane pane;
  ASSERT_TRUE(StartUpgrade23(pane, root));
  const pid_t program = pane.Pid();
  pane.RecordOutput(root.PathOf("terminal.out"));
  const std::string prompt = "Enter drive and directory path where the data files are going to be";
  ASSERT_TRUE(pane.WaitFor(prompt)) << pane.Text();

  std::vector<std::string> rows = pane.Rows();
  ASSERT_EQ(rows.size(), 25u) << pane.Text();
  EXPECT_EQ(rows[4], std::string(22, ' ') + "╔════════════════════════════════╗");
  EXPECT_EQ(rows[5], std::string(22, ' ') + "║      V O D I R A V O Z O       ║");
  EXPECT_EQ(rows[7], std::string(22, ' ') + "║ Version 3.09       August 1989 ║");
  EXPECT_EQ(rows[19], std::string(22, ' ') + "════════════ UPGRADE ═════════════");
  EXPECT_EQ(rows[23], prompt);
  EXPECT_EQ(rows[24], root.PathOf("DATA/")) << "the field holds the working directory";

  ASSERT_TRUE(AnswerUpgrade23Prompts(pane));
  ASSERT_EQ(pane.WaitForEnd(program), "status 0") << pane.Text();

  // The final screen stays readable in the pane.
  const std::string text = pane.Text(true);
  EXPECT_THAT(text, HasSubstr("Congratulations!   Upgrade completed.\n"
                              "You may start to enjoy Tallybooks Version 3\n"));
  EXPECT_THAT(text, HasSubstr("════════════ UPGRADE ═════════════"));
  EXPECT_THAT(ReadFileBytes(root.PathOf("terminal.out")), HasSubstr("Processing record"));
  EXPECT_EQ(ReadFileBytes(root.PathOf("DATA/1989/Control.Fil")).size(), 46u);
}

}  // namespace
}  // namespace tb::e2e
