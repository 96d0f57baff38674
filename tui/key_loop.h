// Key reads for the library's input loops (field editor, number entry, calculator).
//
// ReadKeyViaHook does nothing when no key-read hook is installed, which would leave a loop that
// waits for Enter or Esc looking at the same key for ever. These loops read through
// ReadKeyInLoop instead: with no hook there is no one to ask, and the read answers Esc.
// (Candidate for keys.h, beside ReadKeyViaHook.)
#pragma once

namespace tb {

// ReadKeyViaHook, or with no hook installed the key state of an Esc.
void ReadKeyInLoop();

}  // namespace tb
