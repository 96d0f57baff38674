// The two small file tests both programs share.
#pragma once

#include <string_view>

namespace tb {

// True when a directory search for `name` (wildcards honoured) finds an ordinary file: read-only
// files are found; hidden and system files, directories and volume labels are not.
bool FileExists(std::string_view name);
// Deletes the named file when FileExists finds it. Silent in every case: a failure to delete is
// dropped, and nothing is left for the caller's next check.
void DeleteFileIfExists(std::string_view name);

}  // namespace tb
