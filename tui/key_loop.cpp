/*
 * Fills in the key state directly when no hook exists, KeyDigit becoming 27 - 48 = -21.
 */
#include "tui/key_loop.h"

#include "tui/keys.h"

namespace tb {

void ReadKeyInLoop() {
  KeyState& k = Keys();
  if (k.KeyReadHook != nullptr) {
    ReadKeyViaHook();
    return;
  }
  k.LastKey = kKeyEsc;
  k.ExtendedKey = false;
  k.KeyIsDigit = false;
  k.KeyDigit = kKeyEsc - '0';
  k.KeyUpper = kKeyEsc;
}

}  // namespace tb
