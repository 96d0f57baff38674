/*
 * Keeps one process-wide copy of a terminal's settings and puts it back when the program ends.
 * RememberTerminal fills the copy and hooks exit() and the ending signals; RestoreTerminal,
 * reached by a direct call, the exit handler or the signal handler, uses it once per saving.
 * RememberTerminal has to come before EnterRawMode, because it saves whatever settings are in
 * force at that moment.
 */
#include "platform/terminal_restore.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace tb {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

// Plain data only: the signal handler reads it.
struct SavedTerminal {
  volatile sig_atomic_t saved = 0;
  int fd = -1;
  int outFd = -1;
  termios settings{};
  char resetBytes[256] = {};
  size_t resetLength = 0;
  struct sigaction previous[kSignalCount] = {};
  bool handlersInstalled = false;
};

SavedTerminal g_terminal;

void OnEndingSignal(int signal) {
  RestoreTerminal();
  for (int i = 0; i < kSignalCount; ++i) {
    // The former action must be back before the raise, or the signal would come straight here
    // again.
    if (kSignals[i] == signal) sigaction(signal, &g_terminal.previous[i], nullptr);
  }
  // The signal is blocked while its own handler runs, so this one stays pending and reaches the
  // former action once the handler returns.
  raise(signal);
}

void RestoreAtExit() { RestoreTerminal(); }

void InstallHandlers() {
  // A second installation would record OnEndingSignal as its own former action, and the raise
  // would then loop.
  if (g_terminal.handlersInstalled) return;
  g_terminal.handlersInstalled = true;
  // A program that leaves through exit() without stopping the platform still gets its terminal
  // back; the saved data is plain, so it is still there when the exit handlers run.
  std::atexit(RestoreAtExit);
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &action, &g_terminal.previous[i]);
}

}  // namespace

void RememberTerminal(int fd, int outFd, std::string_view resetBytes) {
  termios settings{};
  // When `fd` is no terminal, an earlier saving stays in force.
  if (tcgetattr(fd, &settings) != 0) return;
  g_terminal.saved = 0;
  g_terminal.fd = fd;
  g_terminal.settings = settings;
  SetTerminalResetBytes(outFd, resetBytes);
  InstallHandlers();
  // Set last, so that a signal during the filling finds nothing to restore.
  g_terminal.saved = 1;
}

void SetTerminalResetBytes(int outFd, std::string_view resetBytes) {
  // Keeps the flag as it was: setting the bytes alone never turns restoring on.
  const sig_atomic_t saved = g_terminal.saved;
  g_terminal.saved = 0;  // a signal meanwhile restores without the bytes rather than with half
  g_terminal.outFd = outFd;
  // Bytes beyond the 256 of the buffer are dropped.
  g_terminal.resetLength = std::min(resetBytes.size(), sizeof g_terminal.resetBytes);
  std::memcpy(g_terminal.resetBytes, resetBytes.data(), g_terminal.resetLength);
  g_terminal.saved = saved;
}

bool EnterRawMode(int fd) {
  termios settings{};
  if (tcgetattr(fd, &settings) != 0) return false;
  settings.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  settings.c_cflag |= CS8;
  // A read returns as soon as one byte is there, and waits for it without a time limit.
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  return tcsetattr(fd, TCSANOW, &settings) == 0;
}

void RestoreTerminal() {
  if (!g_terminal.saved) return;
  // Cleared before the work, so that a signal in the middle or a later exit handler does not
  // restore again.
  g_terminal.saved = 0;
  if (g_terminal.resetLength > 0 && g_terminal.outFd >= 0) {
    ssize_t ignored = write(g_terminal.outFd, g_terminal.resetBytes, g_terminal.resetLength);
    (void)ignored;
  }
  tcsetattr(g_terminal.fd, TCSANOW, &g_terminal.settings);
}

void ForgetTerminal() { g_terminal.saved = 0; }

}  // namespace tb
