// Replacing a version-3 file by the version-4 file written from it, so that a run stopped at any
// point leaves a directory the next run converts correctly.
//
// The new file is written under a work name and made durable; then the old file steps aside under
// its ".OLD" name, the new file takes the old name, and the ".OLD" file is deleted. Whatever the
// moment of a stop, one complete copy of the data is on disk under a name the next run looks for.
#pragma once

#include <cstdint>
#include <string_view>

namespace tb {

// True when `name` is a keyed data file of `recLen`-byte records: a whole number of records and
// record 0 a keyed-file header for that length, with a free chain that fits the file (empty: -1).
// The test is strict so that no version-3 category or summary file passes it: their first bytes
// would have to be a group number and name, or an amount, of nonsense values.
bool IsConvertedKeyedFile(std::string_view name, uint16_t recLen);

// Gives the complete and durable file `work` the name `target`; an existing `target` is renamed to
// `aside` first and deleted once `work` has its name. On a failed rename the files are put back
// as far as they can be and its result code is returned.
int ReplaceWithWorkFile(std::string_view work, std::string_view target, std::string_view aside);

// Finishes a replacement that a stopped run left between its two renames: `target` missing,
// `aside` and `work` present. `work` was complete before `target` stepped aside.
void CompleteInterruptedReplacement(std::string_view work, std::string_view target,
                                    std::string_view aside);

}  // namespace tb
