/*
 * Turns raw key bytes into the shared key state. GetKey polls the keyboard itself, while the other
 * reads go through KeyReadHook, which may point to GetKey. SetLastKey writes the key fields
 * together, so the digit and upper-case values always match LastKey.
 */
#include "tui/keys.h"

#include "platform/keyboard.h"
#include "tui/message_area.h"
#include "tui/status_line.h"

namespace tb {
namespace {

void SetLastKey(uint8_t key, bool extended) {
  KeyState& k = Keys();
  k.LastKey = key;
  k.ExtendedKey = extended;
  k.KeyIsDigit = key >= '0' && key <= '9';
  k.KeyDigit = key - '0';
  k.KeyUpper = key >= 'a' && key <= 'z' ? static_cast<uint8_t>(key - 'a' + 'A') : key;
}

bool AnswersYesNo(uint8_t upper) { return upper == 'Y' || upper == 'N' || upper == kKeyEsc; }

}  // namespace

KeyState& Keys() {
  static KeyState state;
  return state;
}

void GetKey() {
  MessageAreaState& m = MessageArea();
  m.ClockMinute = -1;
  m.LocksDrawn = false;
  do {
    UpdateStatusLine();
  } while (!KeyWaiting());
  const uint8_t character = ReadKeyByte();
  // A zero byte marks an extended key only if a second byte is already waiting; a lone zero is an
  // ordinary key. Scan code 59 becomes 187, while 132 stays 132.
  if (character == 0 && KeyWaiting()) {
    const uint8_t scanCode = ReadKeyByte();
    SetLastKey(scanCode < 127 ? static_cast<uint8_t>(scanCode + 128) : scanCode, true);
  } else {
    SetLastKey(character, false);
  }
}

void ReadKeyViaHook() {
  if (Keys().KeyReadHook != nullptr) Keys().KeyReadHook();
}

void ReadKeyInLoop() {
  if (Keys().KeyReadHook == nullptr) {
    SetLastKey(kKeyEsc, false);
    return;
  }
  ReadKeyViaHook();
}

void ClearKeyReadHook() {
  Keys().KeyReadHook = nullptr;
  MessageArea().ClockEnabled = false;
}

bool GetYesNo() {
  KeyState& k = Keys();
  if (k.KeyReadHook == nullptr) {
    SetLastKey(kKeyEsc, false);
    return false;
  }
  do {
    ReadKeyViaHook();
  } while (!AnswersYesNo(k.KeyUpper));
  k.LastKey = k.KeyUpper;
  return k.LastKey == 'Y';
}

}  // namespace tb
