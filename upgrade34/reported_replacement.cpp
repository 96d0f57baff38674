/*
 * Swaps a finished work file in for the old file by a delete and a rename, passing each result
 * code to CheckLogIo under the shown name.
 */
#include "upgrade34/reported_replacement.h"

#include "platform/files.h"
#include "tui/file_tests.h"
#include "upgrade34/conversion_log.h"

namespace tb {
namespace {

// Cuts at the first dot, so "Control.Fil" gives "Control"; a name without a dot comes back whole.
std::string Stem(const std::string& name) { return name.substr(0, name.find('.')); }

// The target as it is spelt on disk, so that the new file keeps the old one's name.
std::string OnDiskSpelling(const std::string& target) {
  FoundEntry entry;
  if (FindFirst(target, 0, entry) != kOk) return target;
  // Without a slash, npos + 1 wraps to 0 and the directory part is empty.
  return target.substr(0, target.find_last_of('/') + 1) + entry.name;
}

}  // namespace

ReplacementNames ReplacementFor(const std::string& directory, const std::string& targetName,
                                const std::string& shownName) {
  return ReplacementNames{directory + targetName, directory + Stem(targetName) + ".New", shownName};
}

void ResumeReplacement(const ReplacementNames& names) {
  if (FileExists(names.target) || !FileExists(names.work)) return;
  CheckLogIo(RenameFile(names.work, names.target), names.shownName);
}

bool CommitReplacement(const ReplacementNames& names) {
  // Looked up before the delete, since afterwards no entry is left to take the spelling from.
  const std::string target = OnDiskSpelling(names.target);
  int code = DeleteFile(target);
  CheckLogIo(code, names.shownName);
  if (code != kOk) {
    DeleteFileIfExists(names.work);
    return false;
  }
  code = RenameFile(names.work, target);
  CheckLogIo(code, names.shownName);
  return code == kOk;
}

}  // namespace tb
