// The file services of the platform: the only code of the kit that touches the host's files.
//
// Paths are DOS-style texts resolved on the host (see dos_path.h): "\" counts as "/", every
// component is matched case-insensitively, and a leading drive letter names a drive the host does
// not have. Every operation returns a ResultCode (0 = success), never throws; errno is mapped to
// the DOS code a program of the kit tests. Each operation counts as one for fault injection
// (fault_injection.h), which can make the n-th one fail with a chosen code.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result_codes.h"

namespace tb {

// A file of fixed-length records, numbered from 0, opened for reading and writing. Reads and
// writes are buffered: converting a file record by record costs no system call per record.
class RecordFile {
 public:
  RecordFile();
  ~RecordFile();  // closes an open file, dropping any error
  RecordFile(RecordFile&&) noexcept;
  RecordFile& operator=(RecordFile&&) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens an existing file with records of `recordLength` bytes (1 or more); position 0.
  int Open(std::string_view path, uint32_t recordLength);
  // Creates the file, or truncates an existing one (reusing its on-disk spelling); position 0.
  int Create(std::string_view path, uint32_t recordLength);
  // Moves to record `record`; a position past the end is allowed (a write there extends the file).
  int Seek(uint32_t record);
  // Reads the record at the position into `buffer` (recordLength bytes) and moves on by one.
  // kDiskReadError when no whole record is there (end of file or a trailing partial record).
  int Read(void* buffer);
  // Writes one record at the position and moves on by one; kDiskWriteError when it fails.
  int Write(const void* buffer);
  // Number of whole records in the file; a trailing partial record is not counted.
  int Size(uint32_t& records);
  // Length of the file in bytes, a trailing partial record included.
  int ByteSize(uint64_t& bytes);
  // Cuts the file at the current position.
  int Truncate();
  // Makes the data written so far and the file's length durable on disk (fsync).
  int Commit();
  // Writes what is buffered and closes. Closing a closed file gives kFileNotOpen.
  int Close();

  bool IsOpen() const;
  uint32_t RecordLength() const;
  uint32_t Position() const;
  const std::string& Path() const;  // the path as the program gave it

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A file of bytes, for files that are not made of one record length (help files, odd sizes).
class ByteFile {
 public:
  ByteFile();
  ~ByteFile();
  ByteFile(ByteFile&&) noexcept;
  ByteFile& operator=(ByteFile&&) noexcept;
  ByteFile(const ByteFile&) = delete;
  ByteFile& operator=(const ByteFile&) = delete;

  int Open(std::string_view path);    // existing file, reading and writing
  int Create(std::string_view path);  // create or truncate
  int Seek(uint64_t offset);
  // Reads up to `count` bytes; `transferred` tells how many came (0 at the end: still success).
  int Read(void* buffer, size_t count, size_t& transferred);
  int Write(const void* buffer, size_t count);
  int Size(uint64_t& bytes);
  int Commit();
  int Close();
  bool IsOpen() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A text file of lines ending in CR LF. Reading also accepts lines ending in LF alone, and a
// last line without an end; the line end is not part of the text returned.
class TextFile {
 public:
  TextFile();
  ~TextFile();
  TextFile(TextFile&&) noexcept;
  TextFile& operator=(TextFile&&) noexcept;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  int OpenForReading(std::string_view path);
  int Create(std::string_view path);  // create or truncate, for writing
  int Append(std::string_view path);  // existing file, writing at its end
  // Reads the next line; kDiskReadError at the end of the file.
  int ReadLine(std::string& line);
  bool AtEnd();
  int Write(std::string_view text);      // no line end
  int WriteLine(std::string_view text);  // text, then CR LF
  int Flush();                           // hands buffered text to the host
  int Commit();                          // Flush, then make it durable
  int Close();
  bool IsOpen() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Directory entry attributes, as DOS numbers them.
enum FileAttribute : uint8_t {
  kAttrReadOnly = 0x01,
  kAttrHidden = 0x02,
  kAttrSystem = 0x04,
  kAttrVolumeLabel = 0x08,
  kAttrDirectory = 0x10,
  kAttrArchive = 0x20,
};

struct FoundEntry {
  std::string name;  // the on-disk spelling
  uint8_t attributes = 0;
  uint64_t size = 0;
};

// Finds the first entry matching `pattern` (its last component may hold the wildcards * and ?).
// As DOS does: ordinary files are always found; hidden and system files only when `attributes`
// asks for them, directories only when it holds kAttrDirectory, the volume label only with
// kAttrVolumeLabel. kFileNotFound or kNoMoreFiles when nothing matches, kPathNotFound when a
// directory on the way is missing.
int FindFirst(std::string_view pattern, uint8_t attributes, FoundEntry& found);
// Attributes of an existing entry (a host file that is not writable reads as kAttrReadOnly;
// a name starting with "." as kAttrHidden).
int GetFileAttributes(std::string_view path, uint8_t& attributes);

int RenameFile(std::string_view from, std::string_view to);  // kNotSameDevice across drives
int DeleteFile(std::string_view path);
int MakeDirectory(std::string_view path);
int RemoveDirectory(std::string_view path);
// Changes the working directory ("current directory of the default drive").
int SetCurrentDirectory(std::string_view path);
// The working directory as a host path without a trailing "/" (but "/" for the root).
int GetCurrentDirectory(std::string& path);
// The full host path of `path`, made absolute from the working directory, "." and ".." folded,
// each existing component spelt as on disk.
int ExpandFullPath(std::string_view path, std::string& full);

// The value of an environment variable, or nothing when it is not set.
std::optional<std::string> GetEnvironment(std::string_view name);

}  // namespace tb
