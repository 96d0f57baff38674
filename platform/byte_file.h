// A file of bytes.
// The common rules of the file services (paths, result codes, the file back end): files.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_access.h"
#include "platform/result_codes.h"

namespace tb {

// A file of bytes, for files that are not made of one record length (help files, odd sizes).
class ByteFile {
 public:
  ByteFile();
  ~ByteFile();
  ByteFile(ByteFile&&) noexcept;
  ByteFile& operator=(ByteFile&&) noexcept;
  ByteFile(const ByteFile&) = delete;
  ByteFile& operator=(const ByteFile&) = delete;

  // Existing file, reading and writing (or reading only).
  ResultCode Open(std::string_view path, FileAccess access = FileAccess::kReadWrite);
  ResultCode Create(std::string_view path);  // create or truncate, as RecordFile::Create
  // An existing file as it is, for reading and writing in place; else a new one. A symbolic link
  // of that name is replaced by a new, empty file: what the program keeps here is its own.
  ResultCode OpenOrCreate(std::string_view path);
  ResultCode Seek(uint64_t offset);
  // Reads up to `count` bytes; `transferred` tells how many came (0 at the end: still success).
  // One Read or Write moves at most 64 KiB, as one DOS call does; a larger one fails (100, 101).
  ResultCode Read(void* buffer, size_t count, size_t& transferred);
  ResultCode Write(const void* buffer, size_t count);  // buffered as RecordFile::Write
  ResultCode Size(uint64_t& bytes);
  ResultCode Commit();
  ResultCode Close();
  bool IsOpen() const;

  struct Impl;  // defined with the operations

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tb
