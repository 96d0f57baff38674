// The in-place replacements of TB.CFG, Control.Fil and Bills.Fil, with their failures reported in
// the log under the name the converter's messages use.
//
// The new content is written to a work file and made durable first; then the old file is deleted
// and the work file takes its name. (The platform's RenameFile refuses a target that exists, so
// the old file cannot simply be renamed over; a rename that replaces would close the gap.) At no
// moment is there no complete copy: a run stopped between the delete and the rename leaves the
// complete work file alone, and ResumeReplacement gives it the target's name on the next run.
#pragma once

#include <string>

namespace tb {

struct ReplacementNames {
  std::string target;     // the file being replaced
  std::string work;       // its new content, complete and durable before the replacement
  std::string shownName;  // the file's name in the converter's messages
};

// The names for `targetName` in `directory` ("" for the current one, else ending in "/"): the
// work file is the target's stem with ".New".
ReplacementNames ReplacementFor(const std::string& directory, const std::string& targetName,
                                const std::string& shownName);

// The target is missing but the work file is there: a run stopped half way through
// CommitReplacement, after the work file was complete. It takes the target's name now.
void ResumeReplacement(const ReplacementNames& names);

// Puts the complete work file in the target's place, under the target's on-disk spelling. A
// failure is logged through CheckLogIo and gives false; the old file is then still in place and
// the work file removed, or (a failed rename) the work file stays for ResumeReplacement.
bool CommitReplacement(const ReplacementNames& names);

}  // namespace tb
