// The screen library's pop-ups in a real terminal: the demo program runs in a tmux pane of
// 80 x 25, opens the calendar and the calculator on the keys sent to it, and the pane is read
// back. Skipped where tmux is missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

std::string RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 4096> buffer;
  size_t got = 0;
  while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    output.append(buffer.data(), got);
  pclose(pipe);
  return output;
}

// One tmux server of the test's own, one pane.
class Pane {
 public:
  Pane() : tmux_("tmux -L tb-popups-test-" + std::to_string(getpid()) + " -f /dev/null ") {}
  ~Pane() { RunCommand(tmux_ + "kill-server 2>/dev/null"); }

  bool Start(const std::string& program) {
    const std::string command = tmux_ + "start-server \\; set -g default-terminal tmux-256color" +
                                " \\; new-session -d -x 80 -y 25 -e LANG=C.UTF-8 'exec " + program +
                                "' \\; set -g remain-on-exit on 2>&1";
    return std::system(command.c_str()) == 0;
  }
  void Send(const std::string& keys) { RunCommand(tmux_ + "send-keys " + keys); }
  std::string Screen() { return RunCommand(tmux_ + "capture-pane -p"); }
  bool Dead() { return RunCommand(tmux_ + "display-message -p '#{pane_dead}'") == "1\n"; }
  // Waits until the pane shows `text` (or, with `shown` false, no longer shows it); a few
  // seconds at most, for a slow machine.
  bool WaitFor(const std::string& text, bool shown = true) {
    for (int i = 0; i < 250; ++i) {
      if ((Screen().find(text) != std::string::npos) == shown) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  bool WaitForEnd() {
    for (int i = 0; i < 250; ++i) {
      if (Dead()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

 private:
  std::string tmux_;
};

bool HaveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

TEST(PopupsInTmux, CalendarAndCalculatorOpenFromTheHotKeys) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is missing";
  Pane pane;
  ASSERT_TRUE(pane.Start(TB_BIN_DIR "/popups_demo 1992-03-01"));
  ASSERT_TRUE(pane.WaitFor("Esc ends")) << pane.Screen();
  EXPECT_TRUE(pane.WaitFor("Date: none")) << pane.Screen();

  // F9: the calendar on today, Sunday 1 March 1992, at column 48, row 2.
  pane.Send("F9");
  ASSERT_TRUE(pane.WaitFor("March     1992")) << pane.Screen();
  std::string screen = pane.Screen();
  EXPECT_NE(screen.find("╒════════════════════════════╕"), std::string::npos) << screen;
  EXPECT_NE(screen.find("│ Su  Mo  Tu  We  Th  Fr  Sa │"), std::string::npos) << screen;
  EXPECT_NE(screen.find("│  1   2   3   4   5   6   7 │"), std::string::npos) << screen;
  EXPECT_NE(screen.find("SELECT DATE"), std::string::npos) << screen;
  // Left goes back into February of the leap year; Enter takes the day.
  pane.Send("Left");
  ASSERT_TRUE(pane.WaitFor("February  1992")) << pane.Screen();
  EXPECT_NE(pane.Screen().find("│ 23  24  25  26  27  28  29 │"), std::string::npos);
  // Enter takes the day and closes the calendar; the program sees the date once it is handed
  // a key of its own.
  pane.Send("Enter");
  ASSERT_TRUE(pane.WaitFor("February  1992", false)) << pane.Screen();
  pane.Send("x");
  ASSERT_TRUE(pane.WaitFor("Key: 120")) << pane.Screen();
  EXPECT_TRUE(pane.WaitFor("Date: 29/Feb/92")) << pane.Screen();

  // F10: the calculator; 5 + 3 = on its tape.
  pane.Send("F10");
  ASSERT_TRUE(pane.WaitFor("CALCULATOR")) << pane.Screen();
  pane.Send("5 + 3 =");
  ASSERT_TRUE(pane.WaitFor("8.00 =")) << pane.Screen();
  screen = pane.Screen();
  EXPECT_NE(screen.find("5.00 +"), std::string::npos) << screen;
  EXPECT_NE(screen.find("3.00 +"), std::string::npos) << screen;
  pane.Send("Escape");
  ASSERT_TRUE(pane.WaitFor("CALCULATOR", false)) << pane.Screen();

  // Esc ends the program; its last screen stays in the pane.
  pane.Send("Escape");
  ASSERT_TRUE(pane.WaitForEnd()) << pane.Screen();
  EXPECT_NE(pane.Screen().find("Date: 29/Feb/92"), std::string::npos);
}

}  // namespace
