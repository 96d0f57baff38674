// Replacing a file by a new one written under a work name: the work file is complete and durable
// before it takes the old file's place, in one step, so a run stopped at any moment leaves the
// old file or the new one under the name, never neither.
#pragma once

#include <string_view>

namespace tb {

// Gives the closed and durable `work` the name `target`, replacing the file there if any; a
// failure is reported under `reportAs`.
void ReplaceWithWorkFile(std::string_view work, std::string_view target,
                         std::string_view reportAs);

}  // namespace tb
