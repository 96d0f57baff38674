#include "platform/host_errors.h"

#include <cerrno>

#include "platform/result_codes.h"

namespace tb {

ResultCode ResultFromErrno(int error, HostCall call) {
  switch (error) {
    case ENOENT:
      if (call == HostCall::kDirectory) return kPathNotFound;
      break;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
    case ETXTBSY:
    case EBUSY:
      return kAccessDenied;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EBADF:
      return kInvalidHandle;
    case ENOMEM:
      return kNotEnoughMemory;
    case EXDEV:
      return kNotSameDevice;
    case EINVAL:
      if (call == HostCall::kOpen) return kInvalidAccessCode;
      if (call != HostCall::kRead && call != HostCall::kWrite) return kAccessDenied;
      break;  // an offset the host cannot reach: a failed transfer
    default:
      break;
  }
  switch (call) {
    case HostCall::kRead:
      return kDiskReadError;
    case HostCall::kWrite:
    case HostCall::kClose:
      return kDiskWriteError;
    case HostCall::kOpen:
    case HostCall::kRename:
    case HostCall::kDelete:
      // ENOENT lands here for these: the directories on the way were found already, so it is
      // the file itself that is missing. Anything else that refuses the name is a denial.
      return error == ENOENT ? kFileNotFound : kAccessDenied;
    case HostCall::kDirectory:
      return kAccessDenied;
  }
  return kAccessDenied;
}

}  // namespace tb
