// Replacing a file by a new one written under a work name, so that a run stopped at any moment
// leaves one complete copy of the data under a name the next run looks for.
//
// The work file is complete and durable before the old file goes: the old file is deleted, then
// the work file takes its name (the file services, like DOS, rename onto no existing name). A
// stop between the two leaves the work file alone, and FinishReplacement completes it.
#pragma once

#include <string_view>

namespace tb {

// Deletes `target` when it exists (checked under its name) and renames `work` to `target`
// (checked under `renameReportAs`). `work` must be closed and made durable first.
void ReplaceWithWorkFile(std::string_view work, std::string_view target,
                         std::string_view renameReportAs);

// When `target` is missing and `work` exists, a replacement stopped between its delete and its
// rename: gives `work` the name `target` (checked under `reportAs`). True when it did.
bool FinishReplacement(std::string_view work, std::string_view target, std::string_view reportAs);

}  // namespace tb
