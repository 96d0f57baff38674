/*
 * Passes keyboard calls to the active backend, calling FlushConsoleLineBeforeKeyWait first for
 * keys but not for lock flags.
 */
#include "platform/keyboard.h"

#include "platform/host_backend.h"

namespace tb {

bool KeyWaiting() {
  FlushConsoleLineBeforeKeyWait();
  return ActiveBackend().KeyWaiting();
}

uint8_t ReadKeyByte() {
  FlushConsoleLineBeforeKeyWait();
  return ActiveBackend().ReadKeyByte();
}

LockFlags ReadLockFlags() { return ActiveBackend().ReadLockFlags(); }

}  // namespace tb
