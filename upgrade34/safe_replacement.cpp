#include "upgrade34/safe_replacement.h"

#include "platform/files.h"
#include "tui/file_tests.h"
#include "upgrade34/conversion_log.h"

namespace tb {
namespace {

std::string Stem(const std::string& name) { return name.substr(0, name.find('.')); }

// The target as it is spelt on disk, so that the new file keeps the old one's name.
std::string OnDiskSpelling(const FileReplacement& names) {
  FoundEntry entry;
  if (FindFirst(names.target, 0, entry) != kOk) return names.target;
  size_t slash = names.target.find_last_of('/');
  std::string directory = slash == std::string::npos ? "" : names.target.substr(0, slash + 1);
  return directory + entry.name;
}

int Checked(int code, const FileReplacement& names) {
  CheckLogIo(code, names.shownName);
  return code;
}

}  // namespace

FileReplacement ReplacementFor(const std::string& directory, const std::string& targetName,
                               const std::string& shownName) {
  return FileReplacement{directory + targetName, directory + Stem(targetName) + ".New",
                         directory + Stem(targetName) + ".OLD", shownName};
}

int CommitReplacement(const FileReplacement& names) {
  const std::string target = OnDiskSpelling(names);
  // A backup still there is an older copy of a file that was replaced completely afterwards.
  DeleteFileIfExists(names.backup);
  if (int code = Checked(RenameFile(target, names.backup), names); code != kOk) {
    DeleteFileIfExists(names.work);
    return code;
  }
  if (int code = Checked(RenameFile(names.work, target), names); code != kOk) {
    // The old file goes back; should even that fail, backup and work file stay for the next run.
    if (RenameFile(names.backup, target) == kOk) DeleteFileIfExists(names.work);
    return code;
  }
  // The new file is in place: a backup that cannot be deleted is reported and left.
  Checked(DeleteFile(names.backup), names);
  return kOk;
}

bool ResumeReplacement(const FileReplacement& names) {
  if (FileExists(names.target) || !FileExists(names.work) || !FileExists(names.backup)) {
    return false;
  }
  LogMessage("Finishing the replacement of " + names.shownName + " that an earlier run began",
             kLogWarning);
  if (Checked(RenameFile(names.work, names.target), names) != kOk) return false;
  DeleteFileIfExists(names.backup);
  return true;
}

}  // namespace tb
