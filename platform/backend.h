// Choosing how the screen and keyboard meet the host, once at the start of a program:
//  - terminal: stdin and stdout are terminals; the cell memory is drawn full-screen (CP437 shown
//    as Unicode, 16 colours), keys are read raw; at the end the terminal is restored and the
//    final 25 rows stay visible;
//  - headless: otherwise; keys come from the terminal in raw mode when stdin is one, else from
//    stdin's bytes (end of input reads as Esc); a console program's lines go to stdout as plain
//    lines, a full-screen program prints its final screen as plain text when it ends;
//  - test: scripted keys, inspectable cells (test_backend.h), a virtual clock.
#pragma once

namespace tb {

enum class ProgramKind {
  kFullScreen,  // upgrade23: the final screen is printed when it ends headless
  kConsole,     // upgrade34: console lines are printed as they come when headless
};

// Starts the back end that fits stdin and stdout.
void StartPlatform(ProgramKind kind);
// Ends it: restores the terminal and leaves the last screen readable (or prints it, headless).
// Safe to call more than once.
void StopPlatform();

}  // namespace tb
