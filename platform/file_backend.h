// What stands in front of the host's file system: every counted file operation asks the installed
// file back end first. The programs install none, so their file calls go straight to the host; a
// test installs one (platform/testing/fault_injection.h) to make chosen operations fail.
//
// Every operation of files.h that returns a result code counts as one operation (the accessors
// IsOpen, Position, ..., TextFile::AtEnd and GetEnvironment do not count), whether it succeeds
// or not.
#pragma once

#include "platform/result_codes.h"

namespace tb {

class FileBackend {
 public:
  virtual ~FileBackend() = default;
  // Called once by each counted operation before it does anything. 0 lets it go ahead; any other
  // code is what the operation returns, without touching the host: nothing is opened, read,
  // written, moved or closed, and a file keeps its position.
  virtual ResultCode BeforeFileOperation() = 0;
};

// Puts `backend` in front of the file operations (nullptr: none); the caller keeps it alive.
void InstallFileBackend(FileBackend* backend);

namespace file_backend_detail {
// The back end InstallFileBackend put in front, or nullptr.
extern FileBackend* installed;
}  // namespace file_backend_detail

// Called by every counted operation of files.h before it does anything: what the installed back
// end says of it, or 0 (go ahead) when none is installed. Inline: a record read or write asks it
// each time, and with none installed the answer is one test.
inline ResultCode TakeFileOperation() {
  FileBackend* const backend = file_backend_detail::installed;
  return backend == nullptr ? kOk : backend->BeforeFileOperation();
}

}  // namespace tb
