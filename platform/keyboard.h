// The PC keyboard as its firmware gives it: a queue of key bytes, where an ordinary key is its
// character code and an extended key is code 0 followed by its scan code (F1 = 0, 59; Up = 0, 72;
// Ctrl+End = 0, 117). Terminal escape sequences are decoded into the same pairs; Backspace (127
// or 8) reads as 8 and a line feed as Enter (13). When no more input can come (end of a headless
// program's stdin, an empty scripted queue in tests) every read gives Esc (27), so no program can
// wait for ever.
#pragma once

#include <cstdint>

namespace tb {

// True when a key byte is waiting (the second byte of an extended key counts). When no more input
// can come, an Esc is always waiting. At a terminal a call with nothing waiting first presents the
// screen and waits a few milliseconds for input, so that a loop polling it does not spin.
bool KeyWaiting();
// Waits for and takes the next key byte. The screen is presented before the wait.
uint8_t ReadKeyByte();

struct LockFlags {
  bool capsLock = false;
  bool numLock = false;
  bool scrollLock = false;
};
// The lock keys; all off where the host cannot report them.
LockFlags ReadLockFlags();

}  // namespace tb
