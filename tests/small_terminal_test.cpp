// The upgrade programs in a terminal too small for their 80 x 25 screen: they say so on stderr
// and end with a failure status before they touch a file of the books.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"
#include "tests/tmux_pane.h"

namespace tb::e2e {
namespace {

using ::testing::HasSubstr;

TEST(SmallTerminalTest, EachUpgradeEndsAtOnceWithAMessage) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  const struct {
    const char* program;
    const char* dataVersion;
    int columns;
    int rows;
  } cases[] = {
      {"upgrade23", "2", 79, 25},
      {"upgrade23", "2", 80, 24},
      {"upgrade34", "3", 79, 25},
      {"upgrade34", "3", 80, 24},
  };
  for (const auto& c : cases) {
    const std::string size =
        std::to_string(c.columns) + " columns by " + std::to_string(c.rows) + " lines";
    SCOPED_TRACE(std::string(c.program) + " in " + size);
    TempDir root;
    ProgramRun gen = GenerateBooks(
        root.Path(), {"--data-version", c.dataVersion, "--registers", "50", "--years", "1"});
    ASSERT_EQ(gen.exitCode, 0) << gen.output;
    const std::map<std::string, std::string> before = TreeBytes(root.Path());

    TmuxPane pane;
    const std::string command = "cd " + Quoted(root.PathOf("DATA")) +
                                " && TERM=xterm-256color TB=" + Quoted(root.PathOf("TB")) + " " +
                                Quoted(BinPath(c.program)) + "; echo \"exit code $?\"; sleep 30";
    ASSERT_TRUE(pane.Start(command, c.columns, c.rows));
    ASSERT_TRUE(pane.WaitFor("exit code 64")) << pane.Text();
    // The message is the first thing in the pane: the screen was never drawn.
    EXPECT_EQ(pane.Text().rfind(std::string(c.program) + ": the terminal is " + size + ",", 0), 0u)
        << pane.Text();
    EXPECT_THAT(pane.Text(), HasSubstr("nothing has been changed"));
    EXPECT_EQ(TreeBytes(root.Path()), before);
  }
}

}  // namespace
}  // namespace tb::e2e
