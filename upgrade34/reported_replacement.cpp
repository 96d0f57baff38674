#include "upgrade34/reported_replacement.h"

#include "platform/files.h"
#include "tui/file_tests.h"
#include "upgrade34/conversion_log.h"
#include "upgrade34/file_replacement.h"

namespace tb {
namespace {

std::string Stem(const std::string& name) { return name.substr(0, name.find('.')); }

}  // namespace

ReplacementNames ReplacementFor(const std::string& directory, const std::string& targetName,
                                const std::string& shownName) {
  return ReplacementNames{directory + targetName, directory + Stem(targetName) + ".New",
                          directory + Stem(targetName) + ".OLD", shownName};
}

void ResumeReplacement(const ReplacementNames& names) {
  CompleteInterruptedReplacement(names.work, names.target, names.aside);
}

bool AsideNameTaken(const ReplacementNames& names) {
  if (!FileExists(names.aside)) return false;
  LogMessage("Cannot rename " + names.target + " to " + names.aside, kLogError);
  return true;
}

bool CommitReplacement(const ReplacementNames& names) {
  // The new file takes the old one's on-disk spelling: the same directory entry, as it were.
  std::string target = names.target;
  FoundEntry entry;
  if (FindFirst(names.target, 0, entry) == kOk) {
    target = target.substr(0, target.find_last_of('/') + 1) + entry.name;
  }
  const int code = ReplaceWithWorkFile(names.work, target, names.aside);
  CheckLogIo(code, names.shownName);
  // With the old file back in place the work file is of no use; without it, it is the data.
  if (code != kOk && FileExists(names.target)) DeleteFileIfExists(names.work);
  return code == kOk;
}

}  // namespace tb
