// Replacing TB.CFG and Control.Fil, the two files upgrade23 rewrites whole, so that a run stopped
// at any moment leaves one complete copy on disk.
//
// The new bytes go to a work file, which is made durable before it takes the old file's name.
// The platform's rename does not go over an existing file, so the old file is deleted first (a
// stand-in for a rename that replaces); a stop between the delete and the rename leaves only the
// work file, complete, and FinishInterruptedReplacement gives it the name at the next start.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tb {

// Writes `bytes` to `work` (created anew), makes it durable and puts it in the place of `target`.
// Every step is checked with CheckIO under `shownName`, the name the user knows the file by:
// the first failure ends the run with that name, and `target` is then still the old file.
void ReplaceFileSafely(const std::string& target, const std::string& work,
                       std::span<const uint8_t> bytes, std::string_view shownName);

// When `target` is missing and `work` holds exactly `expectedBytes` bytes, an earlier run was
// stopped between deleting `target` and renaming `work`: the rename is made now. Anything else
// is left as it is (a work file left beside its target was never put in place). Returns the
// result code of the rename, or 0 when there was nothing to finish.
int FinishInterruptedReplacement(const std::string& target, const std::string& work,
                                 uint64_t expectedBytes);

}  // namespace tb
