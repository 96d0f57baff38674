// Putting the converted folders in place of the originals, and undoing a swap that stopped.
//
// Every folder moves by rename(2) within its own parent directory (the staging folder is beside
// the folder it copies), so each move is one step of the file system. Before the first move the
// journal SWAP.JNL, listing every move in order, is made durable in the staging folder; signals
// that a user can send from the terminal are held back until the swap is over. A stop between
// two moves (power loss, SIGKILL) leaves the journal: the next run finds it and moves back, in
// reverse order, whatever had moved, so the originals are in place again, and starts afresh.
#pragma once

#include <string>

#include "tools/tbupgrade/layout.h"

namespace tb::upgrade {

// Each original becomes its backup and each staged copy takes the original's name; then the
// staging folders go. Empty on success, else what failed (the journal then still tells the next
// run what to undo).
std::string SwapIn(const Layout& layout);

// Looks for the journal of a swap that stopped, in the staging folder beside `path` or beside
// any folder above it, and undoes that swap. `done` tells what was put back; empty when no
// journal was found. Returns an error text when the undo failed.
std::string UndoStoppedSwap(const std::string& path, std::string& done);

}  // namespace tb::upgrade
