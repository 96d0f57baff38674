#include "platform/open_dos_file.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/buffered_file.h"
#include "platform/dos_path.h"
#include "platform/result_codes.h"

namespace tb {

int ResolveFileTarget(std::string_view path, OpenIntent intent, HostFileTarget& target) {
  target = HostFileTarget{};
  ResolvedPath resolved;
  if (int code = ResolveDosPath(path, resolved)) return code;
  const bool create =
      intent == OpenIntent::kCreateOrTruncate || intent == OpenIntent::kCreateOrTruncateWriteOnly;
  if (!resolved.exists && !create) return kFileNotFound;
  if (resolved.isDirectory || resolved.name.empty()) return kAccessDenied;
  target.hostPath = resolved.Host();
  target.hostDirectory = resolved.directory;
  target.createsEntry = !resolved.exists;
  switch (intent) {
    case OpenIntent::kExistingReadWrite:
      target.flags = O_RDWR;
      break;
    case OpenIntent::kExistingReadOnly:
      target.flags = O_RDONLY;
      break;
    case OpenIntent::kExistingAppend:
      target.flags = O_WRONLY | O_APPEND;
      break;
    case OpenIntent::kCreateOrTruncate:
      target.flags = O_RDWR | O_CREAT | O_TRUNC;
      break;
    case OpenIntent::kCreateOrTruncateWriteOnly:
      target.flags = O_WRONLY | O_CREAT | O_TRUNC;
      break;
  }
  return kOk;
}

void SyncHostDirectory(const std::string& hostDirectory) {
  int fd =
      open(hostDirectory.empty() ? "." : hostDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);
  close(fd);
}

int CommitHostFile(BufferedFile& file, const std::string& hostDirectory, bool& syncDirectory) {
  if (int code = file.Sync()) return code;
  if (syncDirectory) {
    SyncHostDirectory(hostDirectory);
    syncDirectory = false;
  }
  return kOk;
}

}  // namespace tb
