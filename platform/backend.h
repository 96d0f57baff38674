// Choosing how the screen and keyboard meet the host, once at the start of a program:
//  - terminal: stdin and stdout are terminals (and the terminal can place its cursor); the cell
//    memory is drawn full-screen (CP437 shown as Unicode, 16 colours; without colours the
//    monochrome renditions, and DetectAdapterKind gives 0), keys are read raw (Ctrl+C is a key,
//    not a stop); at the end, and on SIGINT, SIGTERM, SIGHUP or a crash, the terminal is
//    restored; at the end the final screen is printed in the normal screen as plain text (blank
//    rows at its end left out), so the last messages stay readable;
//  - headless: otherwise; keys come from the terminal in raw mode when stdin is one, else from
//    stdin's bytes (end of input reads as Esc); a console program's lines go to stdout as plain
//    lines (console.h), a full-screen program prints its final screen as plain text when it ends
//    (25 lines, trailing blanks trimmed, UTF-8); tones only wait;
//  - test: scripted keys, inspectable cells (testing/test_backend.h), a virtual clock.
#pragma once

#include <string>

namespace tb {

enum class ProgramKind {
  kFullScreen,  // upgrade23: the final screen is printed when it ends headless
  kConsole,     // upgrade34: console lines are printed as they come when headless
};

// The exit code of a program that could not start: the terminal is smaller than the screen.
inline constexpr int kExitTerminalTooSmall = 64;

// Starts the back end that fits stdin and stdout and returns "". On a terminal smaller than the
// 80 x 25 screen it starts nothing and leaves the terminal as it is, and returns why, for the
// program to print on stderr before it ends with kExitTerminalTooSmall.
[[nodiscard]] std::string StartPlatform(ProgramKind kind);
// Ends it: restores the terminal and leaves the last screen readable (or prints it, headless).
// Safe to call more than once.
void StopPlatform();

}  // namespace tb
