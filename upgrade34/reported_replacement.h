// The in-place replacements of TB.CFG, Control.Fil and Bills.Fil (file_replacement.h does the
// renames), with their failures reported in the log under the name the converter's messages use.
#pragma once

#include <string>

namespace tb {

struct ReplacementNames {
  std::string target;     // the file being replaced
  std::string work;       // its new content, complete and durable before the replacement
  std::string aside;      // where the old file steps while the work file takes its name
  std::string shownName;  // the file's name in the converter's messages
};

// The names for `targetName` in `directory` ("" for the current one, else ending in "/"): the
// work file is the target's stem with ".New", the aside name its stem with ".OLD".
ReplacementNames ReplacementFor(const std::string& directory, const std::string& targetName,
                                const std::string& shownName);

// Finishes a replacement that a stopped run left between its two renames.
void ResumeReplacement(const ReplacementNames& names);

// An ".OLD" file of that name that is not ours: the old file cannot step aside, so the
// conversion must not begin. Logs "Cannot rename " + target + " to " + aside as an error.
bool AsideNameTaken(const ReplacementNames& names);

// Puts the work file in the target's place; a failure is logged through CheckLogIo and gives
// false, the old file then back in place and the work file removed where it can be.
bool CommitReplacement(const ReplacementNames& names);

}  // namespace tb
