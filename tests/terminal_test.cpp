// The terminal back end in a real terminal: the probe program runs in a tmux pane of 80 x 25,
// keys are sent to it and the pane is read back. Skipped where tmux is missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// How a zombie process ended, from the exit code field of /proc/PID/stat (the 52nd).
std::string ZombieEnd(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const size_t comm = stat.rfind(')');
  if (comm == std::string::npos) return "";
  std::istringstream fields(stat.substr(comm + 1));
  std::string field;
  std::vector<std::string> values;
  while (fields >> field) values.push_back(field);
  if (values.size() < 50 || values[0] != "Z") return "";
  const int code = std::stoi(values[49]);
  if (WIFEXITED(code)) return "status " + std::to_string(WEXITSTATUS(code));
  if (WIFSIGNALED(code)) return "signal " + std::to_string(WTERMSIG(code));
  return "";
}

std::string RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  std::array<char, 4096> buffer;
  size_t got;
  while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    output.append(buffer.data(), got);
  pclose(pipe);
  return output;
}

class TmuxPane {
 public:
  TmuxPane() : tmux_("tmux -L tb-terminal-test-" + std::to_string(getpid()) + " -f /dev/null ") {}
  ~TmuxPane() { RunCommand(tmux_ + "kill-server 2>/dev/null"); }

  bool Start(const std::string& program) {
    const std::string command = tmux_ + "start-server \\; set -g default-terminal tmux-256color" +
                                " \\; new-session -d -x 80 -y 25 -e LANG=C.UTF-8 'exec " + program +
                                "' \\; set -g remain-on-exit on 2>&1";
    return std::system(command.c_str()) == 0;
  }
  void SendKeys(const std::string& keys) { RunCommand(tmux_ + "send-keys " + keys); }
  std::string Format(const std::string& format) {
    std::string value = RunCommand(tmux_ + "display-message -p '" + format + "'");
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }
  std::string Capture(bool withColours) {
    return RunCommand(tmux_ + "capture-pane -p" + (withColours ? " -e" : ""));
  }
  // Waits until the program of the pane (process `pid`) has ended: "status N" or "signal N".
  std::string WaitForEnd(pid_t pid) {
    for (int i = 0; i < 250; ++i) {
      if (Format("#{pane_dead}") == "1") {
        const std::string status = Format("#{pane_dead_status}");
        if (!status.empty()) return "status " + status;
        const std::string signal = Format("#{pane_dead_signal}");
        if (!signal.empty()) return "signal " + signal;
        // tmux now and then misses the end of its child, which then stays a zombie; the kernel
        // still tells how it ended.
        const std::string zombie = ZombieEnd(pid);
        if (!zombie.empty()) return zombie;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "still running or unknown";
  }
  pid_t Pid() { return static_cast<pid_t>(std::stol(Format("#{pane_pid}"))); }
  // Waits until the pane shows `text`; a few seconds at most, for a slow machine.
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 250; ++i) {
      if (Capture(false).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

 private:
  std::string tmux_;
};

TEST(Terminal, ProbeInTmuxPane) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is missing";
  TmuxPane pane;
  ASSERT_TRUE(pane.Start(TB_BIN_DIR "/terminal_probe"));
  ASSERT_TRUE(pane.WaitFor("Press keys")) << pane.Capture(false);
  const pid_t probe = pane.Pid();

  const std::string screen = pane.Capture(false);
  EXPECT_NE(screen.find("plain YELLOW-ON-BLUE"), std::string::npos) << screen;
  EXPECT_NE(screen.find("╔══╗ box"), std::string::npos) << screen;
  // The colour change: bright yellow (93) on blue (44) starts at the word, not before it.
  const std::string coloured = pane.Capture(true);
  const size_t word = coloured.find("YELLOW-ON-BLUE");
  ASSERT_NE(word, std::string::npos);
  const std::string before = coloured.substr(0, word);
  const std::string sgr = before.substr(before.rfind("plain ") + 6);
  EXPECT_NE(sgr.find("93"), std::string::npos) << sgr;
  EXPECT_NE(sgr.find("44"), std::string::npos) << sgr;

  pane.SendKeys("Up");
  EXPECT_TRUE(pane.WaitFor("KEY 0 72")) << pane.Capture(false);
  pane.SendKeys("C-Left F1 BSpace");
  EXPECT_TRUE(pane.WaitFor("KEY 8")) << pane.Capture(false);
  const std::string keys = pane.Capture(false);
  EXPECT_NE(keys.find("KEY 0 115"), std::string::npos) << keys;
  EXPECT_NE(keys.find("KEY 0 59"), std::string::npos) << keys;

  // Esc ends the probe; its last screen stays readable in the pane.
  pane.SendKeys("Escape");
  EXPECT_EQ(pane.WaitForEnd(probe), "status 0");
  const std::string last = pane.Capture(false);
  EXPECT_NE(last.find("KEY 0 72"), std::string::npos) << last;
  EXPECT_NE(last.find("Press keys, Esc ends"), std::string::npos) << last;
}

TEST(Terminal, KilledProbeGivesTheTerminalBack) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is missing";
  TmuxPane pane;
  ASSERT_TRUE(pane.Start(TB_BIN_DIR "/terminal_probe"));
  ASSERT_TRUE(pane.WaitFor("Press keys")) << pane.Capture(false);
  EXPECT_EQ(pane.Format("#{alternate_on}"), "1");  // drawing in the full-screen mode
  const pid_t probe = pane.Pid();
  ASSERT_EQ(kill(probe, SIGTERM), 0);
  EXPECT_EQ(pane.WaitForEnd(probe), "signal 15");
  EXPECT_EQ(pane.Format("#{alternate_on}"), "0");  // left it before dying
}

TEST(Terminal, ProbeWithOutputRedirectedReadsKeysFromTheTerminal) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is missing";
  char outputPath[] = "/tmp/tb-probe-output-XXXXXX";
  const int fd = mkstemp(outputPath);
  ASSERT_GE(fd, 0);
  close(fd);
  TmuxPane pane;
  ASSERT_TRUE(pane.Start(TB_BIN_DIR "/terminal_probe > " + std::string(outputPath)));
  const pid_t probe = pane.Pid();
  pane.SendKeys("F12 Escape");
  EXPECT_EQ(pane.WaitForEnd(probe), "status 0");
  std::ifstream file(outputPath);
  const std::string screen((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
  EXPECT_NE(screen.find("\nKEY 0 134\n"), std::string::npos) << screen;
  unlink(outputPath);
}

TEST(Terminal, ProbeHeadlessPrintsItsFinalScreen) {
  // Keys from stdin bytes, decoded as at a terminal; the end of input reads as Esc.
  const std::string screen =
      RunCommand("printf '\\033[Ab\\n' | " TB_BIN_DIR "/terminal_probe 2>&1; echo \"exit $?\"");
  std::string expected = "plain YELLOW-ON-BLUE\n╔══╗ box\n\nKEY 0 72\nKEY 98\nKEY 13\n";
  expected += std::string(18, '\n') + "Press keys, Esc ends\nexit 0\n";
  EXPECT_EQ(screen, expected);
}

}  // namespace
