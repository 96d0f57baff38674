// Reading keys: the plain key read that keeps the status line current and sets the key state, the
// key-read hook through which the library's screens read their keys, and the yes/no question.
#pragma once

#include <cstdint>

namespace tb {

// LastKey values. An ordinary key is its character code; an extended key (code 0, then a scan
// code) is the scan code + 128 when that is below 127, else the scan code itself.
constexpr uint8_t kKeyBackspace = 8;
constexpr uint8_t kKeyEnter = 13;
constexpr uint8_t kKeyEsc = 27;
constexpr uint8_t kKeyCtrlPgUp = 132;
constexpr uint8_t kKeyF1 = 187;
constexpr uint8_t kKeyF9 = 195;
constexpr uint8_t kKeyF10 = 196;
constexpr uint8_t kKeyHome = 199;
constexpr uint8_t kKeyUp = 200;
constexpr uint8_t kKeyPgUp = 201;
constexpr uint8_t kKeyLeft = 203;
constexpr uint8_t kKeyRight = 205;
constexpr uint8_t kKeyEnd = 207;
constexpr uint8_t kKeyDown = 208;
constexpr uint8_t kKeyPgDn = 209;
constexpr uint8_t kKeyIns = 210;
constexpr uint8_t kKeyDel = 211;
constexpr uint8_t kKeyShiftF1 = 212;
constexpr uint8_t kKeyCtrlLeft = 243;
constexpr uint8_t kKeyCtrlRight = 244;
constexpr uint8_t kKeyCtrlEnd = 245;
constexpr uint8_t kKeyCtrlPgDn = 246;
constexpr uint8_t kKeyCtrlHome = 247;

using KeyReadProc = void (*)();

struct KeyState {
  uint8_t LastKey = 0;
  bool ExtendedKey = false;
  bool KeyIsDigit = false;
  int KeyDigit = 0;           // LastKey - '0', meaningful when KeyIsDigit
  uint8_t KeyUpper = 0;       // LastKey with a to z upper-cased
  bool ScrollLockOn = false;  // as the status line last saw it
  KeyReadProc KeyReadHook = nullptr;
};

// The one key state.
KeyState& Keys();

// Waits for a key, keeping the status line current meanwhile, and sets the key state.
void GetKey();
// Reads a key through KeyReadHook; does nothing when none is installed.
void ReadKeyViaHook();
// For the library's input loops (field editor, number entry, calculator and the like): a loop
// that waits for Enter or Esc would look at the same key for ever through ReadKeyViaHook with no
// hook installed, so with no hook there is no one to ask and the read answers Esc.
void ReadKeyInLoop();
// Empties KeyReadHook and switches the status-line clock off.
void ClearKeyReadHook();
// Reads keys through the hook until Y, N (either case) or Esc; LastKey is left upper-cased and
// the answer is true for Y. With no hook installed there is nothing to read with: the question
// is answered as if Esc were pressed.
bool GetYesNo();

}  // namespace tb
