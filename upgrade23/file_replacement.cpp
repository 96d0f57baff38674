#include "upgrade23/file_replacement.h"

#include "platform/files.h"
#include "tui/io_check.h"

namespace tb {

namespace {

bool HostFileExists(const std::string& path) {
  uint8_t attributes = 0;
  return GetFileAttributes(path, attributes) == kOk && (attributes & kAttrDirectory) == 0;
}

}  // namespace

void ReplaceFileSafely(const std::string& target, const std::string& work,
                       std::span<const uint8_t> bytes, std::string_view shownName) {
  {
    ByteFile file;
    CheckIO(file.Create(work), shownName);
    CheckIO(file.Write(bytes.data(), bytes.size()), shownName);
    CheckIO(file.Commit(), shownName);
    CheckIO(file.Close(), shownName);
  }
  // Workaround until the platform can rename over an existing file: delete, then rename.
  uint8_t attributes = 0;
  const int lookedUp = GetFileAttributes(target, attributes);
  if (lookedUp != kFileNotFound) {
    CheckIO(lookedUp, shownName);
    CheckIO(DeleteFile(target), shownName);
  }
  CheckIO(RenameFile(work, target), shownName);
}

int FinishInterruptedReplacement(const std::string& target, const std::string& work,
                                 uint64_t expectedBytes) {
  if (HostFileExists(target) || !HostFileExists(work)) return kOk;
  FoundEntry found;
  if (FindFirst(work, kAttrArchive | kAttrReadOnly, found) != kOk) return kOk;
  if (found.size != expectedBytes) return kOk;
  return RenameFile(work, target);
}

}  // namespace tb
