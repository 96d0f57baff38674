// Many files made durable with one sync of their file system.
// The common rules of the file services (paths, result codes, the file back end): files.h.
#pragma once

#include <string_view>

#include "platform/result_codes.h"

namespace tb {

// Makes many files written one after the other durable together, with one sync of the file
// system that holds them instead of a Commit of each (a sync of each costs a flush of the disk).
// Begin before the first of them is written; Commit then makes everything written to that file
// system since durable, file data and directory entries alike, and reports a failure of the host
// to write any of it back (which it learns of only for what was written after Begin).
class FileSystemCommit {
 public:
  FileSystemCommit();
  ~FileSystemCommit();
  FileSystemCommit(const FileSystemCommit&) = delete;
  FileSystemCommit& operator=(const FileSystemCommit&) = delete;

  // `directory`: a directory on the file system the files will be written to.
  ResultCode Begin(std::string_view directory);
  ResultCode Commit();

 private:
  int fd_ = -1;
};

}  // namespace tb
