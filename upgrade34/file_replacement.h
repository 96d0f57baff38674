// Replacing a file by the new version written from it, so that a run stopped at any point leaves
// one complete copy under the name the next run looks for.
//
// The new content is written under a work name and made durable (Commit, or FlushFile of a keyed
// file); then ReplaceFile swaps it in for the old file in one step, under the old file's on-disk
// spelling. A stop before the swap leaves the old file as it was, beside a work file that the next
// run writes anew; a stop after it leaves the new file.
#pragma once

#include <cstdint>
#include <string_view>

namespace tb {

// True when `name` is a keyed data file of `recLen`-byte records: a whole number of records and
// record 0 a keyed-file header for that length as the keyed-file layer writes and accepts it
// (CheckKeyedHeader), with a RootPage of 0.
// The test is strict so that no version-3 category or summary file passes it: their first bytes
// would have to be a group number and name, or an amount, of nonsense values.
bool IsConvertedKeyedFile(std::string_view name, uint16_t recLen);

// Swaps the complete and durable file `work` in for `target` (which need not exist). A failure is
// logged through CheckLogIo under `shownName` and gives false; `target` is then as it was and
// `work` is left for the next run to write anew.
bool ReplaceWithWorkFile(std::string_view work, std::string_view target,
                         std::string_view shownName);

}  // namespace tb
