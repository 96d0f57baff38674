// Durability of many changes at once: the entries of one directory, or everything written to a
// file system.
#include "platform/file_system_commit.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos_path.h"
#include "platform/file_backend.h"
#include "platform/host_errors.h"

namespace tb {
namespace {

// The host directory `path` names, opened for syncing.
ResultCode OpenDirectory(std::string_view path, int& fd) {
  ResolvedPath resolved;
  if (ResolveDosPath(path, resolved) || !resolved.exists || !resolved.isDirectory) {
    return kPathNotFound;
  }
  fd = open(resolved.Host().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd < 0 ? ResultFromErrno(errno, HostCall::kDirectory) : kOk;
}

// A sync the host refuses for the kind of file or file system (one that cannot sync, or one
// mounted read-only) has nothing to make durable: not a failure.
bool CannotSync(int error) { return error == EINVAL || error == EROFS || error == ENOTSUP; }

}  // namespace

ResultCode CommitDirectory(std::string_view path) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  int fd = -1;
  if (ResultCode code = OpenDirectory(path, fd)) return code;
  const ResultCode result =
      fsync(fd) == 0 || CannotSync(errno) ? kOk : ResultFromErrno(errno, HostCall::kWrite);
  close(fd);
  return result;
}

FileSystemCommit::FileSystemCommit() = default;

FileSystemCommit::~FileSystemCommit() {
  if (fd_ >= 0) close(fd_);
}

ResultCode FileSystemCommit::Begin(std::string_view directory) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  return OpenDirectory(directory, fd_);
}

// syncfs writes back every file of the file system and commits its directories; it reports a
// write-back failure that happened since the descriptor was opened (Linux 5.8 and later), which
// is why the descriptor is opened by Begin, before the files are written.
ResultCode FileSystemCommit::Commit() {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (fd_ < 0) return kFileNotOpen;
  if (syncfs(fd_) != 0 && !CannotSync(errno)) return ResultFromErrno(errno, HostCall::kWrite);
  return kOk;
}

}  // namespace tb
