// A program of the kit in a real terminal: tmux gives it a pane (80 x 25 unless a test asks for
// another size) on a server of the test's own, keys are sent to it and the pane is read back.
// Tests skip where tmux is missing.
#pragma once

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

#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"

namespace tb::e2e {

inline bool HaveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// What a shell command printed on stdout.
inline std::string CommandOutput(const std::string& command) {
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

// How a zombie process ended, from the exit code field of /proc/PID/stat (the 52nd): tmux now and
// then misses the end of its child, which then stays a zombie, but the kernel still tells.
inline std::string ZombieEnd(pid_t pid) {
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

class TmuxPane {
 public:
  TmuxPane() : tmux_("tmux -S " + Quoted(socketDir_.PathOf("tmux.sock")) + " -f /dev/null ") {}
  ~TmuxPane() { Run("kill-server 2>/dev/null"); }
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // Starts `shellCommand` in the pane (prefix it with "exec " to make the program the pane's own
  // process). The pane stays after the program ends, so its last screen can be read.
  bool Start(const std::string& shellCommand, int columns = 80, int rows = 25) {
    return std::system((tmux_ + "start-server \\; set -g default-terminal tmux-256color" +
                        " \\; new-session -d -x " + std::to_string(columns) + " -y " +
                        std::to_string(rows) + " -e LANG=C.UTF-8 " + Quoted(shellCommand) +
                        " \\; set -g remain-on-exit on 2>&1")
                           .c_str()) == 0;
  }
  void SendKeys(const std::string& keys) { Run("send-keys " + keys); }
  // Appends everything the pane's program writes to the terminal to the file `path`, for what
  // goes by too fast to be read from the pane.
  void RecordOutput(const std::string& path) {
    Run("pipe-pane -o " + Quoted("cat >> " + Quoted(path)));
  }
  std::string Format(const std::string& format) {
    std::string value = Run("display-message -p " + Quoted(format));
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }
  pid_t Pid() { return static_cast<pid_t>(std::stol("0" + Format("#{pane_pid}"))); }
  // The pane as tmux prints it; with `colours` its escape sequences; with `history` the rows
  // scrolled off above it first.
  std::string Capture(bool colours = false, bool history = false) {
    return Run(std::string("capture-pane -p") + (colours ? " -e" : "") +
               (history ? " -S -100" : ""));
  }
  // The rows, trailing blanks trimmed.
  std::vector<std::string> Rows(bool history = false) {
    std::vector<std::string> rows = SplitLines(Capture(false, history));
    for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
    return rows;
  }
  std::string Text(bool history = false) {
    std::string text;
    for (const std::string& row : Rows(history)) text += row + "\n";
    return text;
  }
  // Waits until the pane shows `text` (or, with `shown` false, no longer shows it); five seconds
  // at most, for a slow machine.
  bool WaitFor(const std::string& text, bool shown = true) {
    for (int i = 0; i < 250; ++i) {
      if ((Capture().find(text) != std::string::npos) == shown) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  // Waits until the pane's program (process `pid`) has ended: "status N" or "signal N".
  std::string WaitForEnd(pid_t pid) {
    for (int i = 0; i < 250; ++i) {
      if (Format("#{pane_dead}") == "1") {
        const std::string status = Format("#{pane_dead_status}");
        if (!status.empty()) return "status " + status;
        const std::string signal = Format("#{pane_dead_signal}");
        if (!signal.empty()) return "signal " + signal;
        const std::string zombie = ZombieEnd(pid);
        if (!zombie.empty()) return zombie;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "still running or unknown";
  }

 private:
  std::string Run(const std::string& args) { return CommandOutput(tmux_ + args); }

  TempDir socketDir_;
  std::string tmux_;
};

}  // namespace tb::e2e
