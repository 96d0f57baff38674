#include "platform/backend.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/cell_memory.h"
#include "platform/headless_backend.h"
#include "platform/host_backend.h"
#include "platform/terminal_backend.h"

namespace tb {
namespace {

// Why the terminal `fd` cannot show the whole screen, or "" when it can (or does not say its
// size, when the terminal back end makes do as it always has).
std::string TerminalTooSmall(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return "";
  if (size.ws_col >= kScreenColumns && size.ws_row >= kScreenRows) return "";
  return "the terminal is " + std::to_string(size.ws_col) + " columns by " +
         std::to_string(size.ws_row) + " lines, smaller than the " +
         std::to_string(kScreenColumns) + " by " + std::to_string(kScreenRows) +
         " the screen needs. Make it larger and start again: nothing has been changed.";
}

}  // namespace

std::string StartPlatform(ProgramKind kind) {
  StopPlatform();
  const bool terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  if (terminal) {
    if (std::string tooSmall = TerminalTooSmall(STDOUT_FILENO); !tooSmall.empty()) {
      return tooSmall;
    }
  }
  ResetScreenState();
  ResetConsoleState();
  // A reader of our output that goes away must not end the program in the middle of its work.
  std::signal(SIGPIPE, SIG_IGN);
  if (terminal) {
    if (auto backend = MakeTerminalBackend(STDIN_FILENO, STDOUT_FILENO, nullptr)) {
      InstallBackend(std::move(backend));
      return "";
    }
  }
  InstallBackend(MakeHeadlessBackend(kind, STDIN_FILENO, STDOUT_FILENO));
  return "";
}

void StopPlatform() {
  FinishConsoleOutput();
  HostBackend& backend = ActiveBackend();
  backend.Stop();
  if (!backend.StaysAfterStop()) InstallBackend(MakeQuietBackend());
}

}  // namespace tb
