// Giving the terminal back as it was found, on every way out: a normal stop, exit(), and the
// signals that end a program (SIGINT, SIGTERM, SIGHUP, SIGQUIT, and the crash signals), whose
// handler restores the terminal and then lets the signal take its former course.
#pragma once

#include <string_view>

namespace tb {

// Remembers the settings of terminal `fd` to restore later, and the bytes to write to `outFd`
// then (the terminal's own sequences that leave full-screen mode and show the cursor; may be
// empty). Installs the signal handlers on first use.
void RememberTerminal(int fd, int outFd, std::string_view resetBytes);
// Puts terminal `fd` into raw mode for key reading (no echo, no line editing, no signals from
// keys; output processing kept). False when it is no terminal.
bool EnterRawMode(int fd);
// Restores what RememberTerminal saved; safe inside a signal handler and when nothing is saved.
void RestoreTerminal();
// Sets the bytes that RestoreTerminal writes (to `outFd`), once they are known.
void SetTerminalResetBytes(int outFd, std::string_view resetBytes);
// Drops what was saved (the back end restored the terminal itself).
void ForgetTerminal();

}  // namespace tb
