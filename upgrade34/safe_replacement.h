// Replacing a file of the user's books by a new version of it without a moment at which neither
// is complete on disk: the new bytes are written to a work file and made durable first, and only
// then does the old file give way.
//
// Local workaround: the platform's RenameFile refuses a target that exists, so the old file is
// first moved aside to a backup name, the work file takes its name, and the backup is deleted.
// A run stopped between the two renames leaves the backup and the complete work file;
// ResumeReplacement, called before the converter looks at the file, finishes that replacement.
// With a rename that replaces its target the backup steps fall away.
#pragma once

#include <string>

namespace tb {

struct FileReplacement {
  std::string target;     // the file being replaced
  std::string work;       // the complete, durable new content
  std::string backup;     // the old file while the work file takes its name
  std::string shownName;  // the name the converter's messages give the file
};

// The three names for `target` in `directory` ("" for the current one, else ending in "/"):
// the work name is the target's stem with ".New", the backup's with ".OLD".
FileReplacement ReplacementFor(const std::string& directory, const std::string& targetName,
                               const std::string& shownName);

// Puts the complete work file in the target's place, keeping the target's on-disk spelling.
// Every step is checked with CheckLogIo under shownName. Returns 0 once the new file is in
// place, else the first failing code; the old file is then back in place and the work file
// gone, unless even putting it back failed, when backup and work file stay for ResumeReplacement.
int CommitReplacement(const FileReplacement& names);

// When the target is missing but the work file and the backup are there, an earlier run stopped
// half way through CommitReplacement: the work file takes the target's name and the backup goes.
// Logs a warning when it does so. Returns false when there was nothing to finish or it failed.
bool ResumeReplacement(const FileReplacement& names);

}  // namespace tb
