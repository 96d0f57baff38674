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

#include "platform/temp_dir.h"
#include "tests/program_runs.h"

namespace tb::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

bool HaveTmux() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

// One tmux server of its own (its socket in a temporary directory), one session.
class TmuxPane {
 public:
  explicit TmuxPane(const std::string& socketDir)
      : socket_(socketDir + "/tmux.sock"), session_("upgrade34") {}
  ~TmuxPane() { Tmux("kill-server"); }

  bool Start(const std::string& shellCommand) {
    return Tmux("new-session -d -x 80 -y 25 -s " + session_ + " " + Quoted(shellCommand)) == 0;
  }
  void SendKeys(const std::string& keys) { Tmux("send-keys -t " + session_ + " " + keys); }
  // The pane's 25 rows, trailing blanks trimmed; with `history`, the rows scrolled off above them
  // first.
  std::vector<std::string> Capture(bool history = false) {
    TempDir scratch;
    const std::string out = scratch.PathOf("pane");
    Tmux("capture-pane -p " + std::string(history ? "-S -100 " : "") + "-t " + session_ + " > " +
         Quoted(out));
    std::vector<std::string> rows = SplitLines(ReadFileBytes(out));
    for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
    return rows;
  }
  std::string CaptureText(bool history = false) {
    std::string text;
    for (const std::string& row : Capture(history)) text += row + "\n";
    return text;
  }
  // Polls the pane until `text` shows, for at most five seconds.
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 100; ++i) {
      if (CaptureText().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  int Tmux(const std::string& args) {
    return std::system(("tmux -S " + Quoted(socket_) + " " + args + " 2>/dev/null").c_str());
  }
  std::string socket_;
  std::string session_;
};

TEST(Upgrade34TerminalTest, TheQuestionTheLogAndTheFinalScreenReadInAPane) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  TempDir root;
  ProgramRun gen = RunProgram("tbgen",
                              {"--data-version", "3", "--seed", "3", "--registers", "200",
                               "--years", "3", "--quiet", "--out", root.Path()},
                              root.Path(), "");
  ASSERT_EQ(gen.exitCode, 0) << gen.output;

  TmuxPane pane(root.Path());
  const std::string command = "cd " + Quoted(root.PathOf("DATA")) +
                              " && TERM=xterm-256color TB=" + Quoted(root.PathOf("TB")) + " " +
                              Quoted(BinPath("upgrade34")) + "; echo \"exit code $?\"; sleep 30";
  ASSERT_TRUE(pane.Start(command));
  ASSERT_TRUE(pane.WaitFor("Do you want to continue? (y/n)")) << pane.CaptureText();
  std::vector<std::string> rows = pane.Capture();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], "Tallybooks Version 4 Upgrade");
  EXPECT_EQ(rows[1], "Converts the data files of Tallybooks Version 3 to Version 4");
  EXPECT_EQ(rows[2], "Do you want to continue? (y/n)");
  EXPECT_FALSE(HostFileExists(root.PathOf("DATA/TB.LOG")));

  pane.SendKeys("y");
  ASSERT_TRUE(pane.WaitFor("exit code 0")) << pane.CaptureText();
  // The final screen stays readable above the shell's next line (which may scroll its first row
  // into the history): the titles and the log's name on rows 1 to 4, the last messages scrolled
  // up through the region of rows 7 to 25.
  const std::string text = pane.CaptureText(true);
  EXPECT_THAT(text, HasSubstr("Tallybooks Version 4 Upgrade"));
  EXPECT_THAT(text, HasSubstr("Errors and comments are written to file: TB.LOG"));
  EXPECT_THAT(text, HasSubstr("Done with Inventory"));
  const std::vector<std::string> final = pane.Capture(true);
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
