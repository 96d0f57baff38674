// The one place where a host error (errno) becomes the result code a program of the kit tests.
// Only the file services include it.
#pragma once

#include "platform/result_codes.h"

namespace tb {

// What the failed host call was doing: the same errno means different things to DOS when it
// comes from an open, a read, a write or a directory operation.
enum class HostCall {
  kOpen,       // opening or creating a file
  kRead,       // reading data
  kWrite,      // writing data, truncating, committing
  kDirectory,  // changing, making, removing or reading a directory
  kRename,
  kDelete,
  kClose,
};

// The result code for `error` (an errno value) raised by `call`. Never 0.
ResultCode ResultFromErrno(int error, HostCall call);

}  // namespace tb
