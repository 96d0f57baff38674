/*
 * Turns a DOS path and an OpenIntent into a host path with open(2) flags, and later makes what was
 * written durable. ResolveFileTarget opens nothing itself: the caller opens hostPath with the
 * flags, and keeps hostDirectory and createsEntry for CommitHostFile. The commit syncs the file
 * before its directory.
 */
#include "platform/open_dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/buffered_file.h"
#include "platform/dos_path.h"
#include "platform/host_errors.h"
#include "platform/result_codes.h"

namespace tb {

namespace {

bool MakesFile(OpenIntent intent) {
  return intent == OpenIntent::kCreateOrTruncate ||
         intent == OpenIntent::kCreateOrTruncateWriteOnly || intent == OpenIntent::kOpenOrCreate;
}

// lstat looks at the entry itself, where stat would report what the link leads to. An entry that
// cannot be examined counts as no link.
bool IsSymbolicLink(const std::string& hostPath) {
  struct stat st;
  return lstat(hostPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

ResultCode ResolveFileTarget(std::string_view path, OpenIntent intent, HostFileTarget& target) {
  target = HostFileTarget{};
  ResolvedPath resolved;
  if (ResultCode code = ResolveDosPath(path, resolved)) return code;
  const bool makes = MakesFile(intent);
  if (!resolved.exists && !makes) return kFileNotFound;
  if (resolved.name.empty()) return kAccessDenied;
  target.hostPath = resolved.Host();
  target.hostDirectory = resolved.directory;
  target.createsEntry = !resolved.exists;
  // Tested ahead of isDirectory, so that a link leading to a directory is replaced and not
  // refused.
  if (makes && resolved.exists && IsSymbolicLink(target.hostPath)) {
    // The link goes, whatever it leads to; the new file takes its name (its on-disk spelling).
    if (unlink(target.hostPath.c_str()) != 0) return ResultFromErrno(errno, HostCall::kDelete);
    target.createsEntry = true;
  } else if (resolved.isDirectory) {
    return kAccessDenied;
  }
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
    case OpenIntent::kExistingDevice:
      target.flags = O_WRONLY | O_TRUNC;
      break;
    case OpenIntent::kCreateOrTruncate:
      target.flags = O_RDWR | O_CREAT | O_TRUNC;
      break;
    case OpenIntent::kCreateOrTruncateWriteOnly:
      target.flags = O_WRONLY | O_CREAT | O_TRUNC;
      break;
    case OpenIntent::kOpenOrCreate:
      target.flags = O_RDWR | O_CREAT;
      break;
  }
  // O_NOFOLLOW concerns the last component alone, so linked directories on the way still work.
  if (makes) target.flags |= O_NOFOLLOW;
  return kOk;
}

void SyncHostDirectory(const std::string& hostDirectory) {
  // open("") would fail, so the empty name of the working directory becomes ".".
  int fd =
      open(hostDirectory.empty() ? "." : hostDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);
  close(fd);
}

ResultCode CommitHostFile(BufferedFile& file, const std::string& hostDirectory,
                          bool& syncDirectory) {
  // A failed sync returns with syncDirectory still set, so the next commit tries the directory
  // again.
  if (ResultCode code = file.Sync()) return code;
  if (syncDirectory) {
    SyncHostDirectory(hostDirectory);
    syncDirectory = false;
  }
  return kOk;
}

}  // namespace tb
