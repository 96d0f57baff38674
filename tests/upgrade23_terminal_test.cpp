// upgrade23 in a real terminal: tmux gives it an 80 x 25 pane, the test types the answers and
// reads the pane back while the program waits and after it has ended; everything the program
// sent to the terminal is kept too, for the progress lines that go by.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/temp_dir.h"
#include "tests/program_runs.h"

namespace tb::e2e {
namespace {

using ::testing::HasSubstr;

bool HaveTmux() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

// One tmux server of its own (its socket in a temporary directory), one session.
class Pane {
 public:
  explicit Pane(const std::string& socketDir) : socket_(socketDir + "/tmux.sock") {}
  ~Pane() { Tmux("kill-server"); }

  bool Start(const std::string& shellCommand) {
    return Tmux("new-session -d -x 80 -y 25 -s up23 " + Quoted(shellCommand)) == 0;
  }
  // Everything the pane's program writes to the terminal, appended to `path`.
  void RecordOutput(const std::string& path) {
    Tmux("pipe-pane -o -t up23 " + Quoted("cat >> " + Quoted(path)));
  }
  void SendKeys(const std::string& keys) { Tmux("send-keys -t up23 " + keys); }
  // The pane's rows, trailing blanks cut; with `history`, the rows scrolled off above them first.
  std::vector<std::string> Rows(bool history = false) {
    TempDir scratch;
    const std::string out = scratch.PathOf("pane");
    Tmux("capture-pane -p " + std::string(history ? "-S -100 " : "") + "-t up23 > " + Quoted(out));
    std::vector<std::string> rows = SplitLines(ReadFileBytes(out));
    for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
    return rows;
  }
  std::string Text(bool history = false) {
    std::string text;
    for (const std::string& row : Rows(history)) text += row + "\n";
    return text;
  }
  // Polls the pane until `text` shows, for at most ten seconds.
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (Text().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  int Tmux(const std::string& args) {
    return std::system(("tmux -S " + Quoted(socket_) + " " + args + " 2>/dev/null").c_str());
  }
  std::string socket_;
};

TEST(Upgrade23TerminalTest, PromptsProgressAndTheFinalMessageInAPane) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  TempDir root;
  ProgramRun gen = RunProgram("tbgen",
                              {"--data-version", "2", "--seed", "2", "--registers", "200000",
                               "--years", "1", "--quiet", "--out", root.Path()},
                              root.Path(), "");
  ASSERT_EQ(gen.exitCode, 0) << gen.output;

  Pane pane(root.Path());
  const std::string command =
      "cd " + Quoted(root.PathOf("DATA")) +
      " && LANG=C.UTF-8 TERM=xterm-256color TB=" + Quoted(root.PathOf("TB")) + " " +
      Quoted(BinPath("upgrade23")) + "; echo \"exit code $?\"; sleep 30";
  ASSERT_TRUE(pane.Start(command));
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

  pane.SendKeys("Enter");
  ASSERT_TRUE(pane.WaitFor("Enter Fiscal Year:")) << pane.Text();
  pane.SendKeys("1989 Enter");
  ASSERT_TRUE(pane.WaitFor("Convert Phone Directory Files?")) << pane.Text();
  pane.SendKeys("n");
  ASSERT_TRUE(pane.WaitFor("Convert REMINDER File?")) << pane.Text();
  pane.SendKeys("n");
  ASSERT_TRUE(pane.WaitFor("exit code 0")) << pane.Text();

  // The final screen stays readable above the shell's line.
  const std::string text = pane.Text(true);
  EXPECT_THAT(text, HasSubstr("Congratulations!   Upgrade completed.\n"
                              "You may start to enjoy Tallybooks Version 3\n"));
  EXPECT_THAT(text, HasSubstr("════════════ UPGRADE ═════════════"));
  EXPECT_THAT(ReadFileBytes(root.PathOf("terminal.out")), HasSubstr("Processing record"));
  EXPECT_EQ(ReadFileBytes(root.PathOf("DATA/1989/Control.Fil")).size(), 46u);
}

}  // namespace
}  // namespace tb::e2e
