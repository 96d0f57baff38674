// A text file of lines.
// The common rules of the file services (paths, result codes, the file back end): files.h.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/result_codes.h"

namespace tb {

// A text file of lines ending in CR LF. Reading also accepts lines ending in LF alone, and a
// last line without an end; the line end is not part of the text returned. Text files are read
// and written front to back only, so they also serve for devices (a printer) and pipes.
class TextFile {
 public:
  TextFile();
  ~TextFile();
  TextFile(TextFile&&) noexcept;
  TextFile& operator=(TextFile&&) noexcept;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  ResultCode OpenForReading(std::string_view path);
  ResultCode Create(
      std::string_view path);  // create or truncate, for writing, as RecordFile::Create
  ResultCode Append(std::string_view path);  // existing file, writing at its end
  // An existing device (a printer, a serial line), for writing; a symbolic link to it is
  // followed, as the host names its devices through links. A regular file standing in for one
  // is truncated.
  ResultCode OpenDevice(std::string_view path);
  // Reads the next line; kDiskReadError at the end of the file, kFileNotOpenForInput on a file
  // open for writing.
  ResultCode ReadLine(std::string& line);
  bool AtEnd();  // no more to read (true for a closed file or one open for writing)
  // Writing on a file open for reading gives kFileNotOpenForOutput.
  ResultCode Write(std::string_view text);      // no line end
  ResultCode WriteLine(std::string_view text);  // text, then CR LF
  ResultCode Flush();                           // hands buffered text to the host
  ResultCode Commit();                          // Flush, then make it durable
  ResultCode Close();
  bool IsOpen() const;

  struct Impl;  // defined with the operations

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tb
