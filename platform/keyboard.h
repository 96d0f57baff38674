// The PC keyboard as its firmware gives it: a queue of key bytes, where an ordinary key is its
// character code and an extended key is code 0 followed by its scan code (F1 = 0, 59; Up = 0, 72;
// Ctrl+End = 0, 117). Terminal escape sequences are decoded into the same pairs (the table is in
// key_decoder.h; a sequence that names no key is dropped whole), Esc followed at once by a letter
// or digit is that key with Alt, and a lone Esc counts once no more bytes follow within 50 ms.
// Backspace (127 or 8) reads as 8, a line feed as Enter (13), CR LF as one Enter; typed UTF-8
// characters read as their CP437 byte. When no more input can come (end of a headless program's
// stdin, an empty scripted queue in tests) every read gives Esc (27), so no program can wait for
// ever.
#pragma once

#include <cstdint>

namespace tb {

// True when a key byte is waiting (the second byte of an extended key counts). When no more input
// can come, an Esc is always waiting. At a terminal or a headless stdin a call with nothing
// waiting lets the screen be presented (at the bounded rate) and waits up to 2 ms for input, so
// that a loop polling it does not spin.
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
