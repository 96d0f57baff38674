// The file services of the platform: the only code of the kit that touches the host's files.
//
// Paths are DOS-style texts resolved on the host (see dos_path.h): "\" counts as "/", every
// component is matched case-insensitively, and a leading drive letter names a drive the host does
// not have. Every operation returns a ResultCode (0 = success), never throws; errno is mapped to
// the DOS code a program of the kit tests. Each operation asks the file back end first
// (file_backend.h), through which tests make the n-th one fail with a chosen code.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result_codes.h"

namespace tb {

// How an existing file is opened. A read-only file refuses writes and truncation with
// kAccessDenied; it is what a program uses for files it only reads, so that a host file without
// write permission can still be read.
enum class FileAccess { kReadWrite, kReadOnly };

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

  // Opens an existing file with records of `recordLength` bytes (1 or more; 0 gives
  // kInvalidAccessCode); position 0. An open file is closed first: if that fails, its code is
  // returned and nothing else is opened.
  int Open(std::string_view path, uint32_t recordLength,
           FileAccess access = FileAccess::kReadWrite);
  // Creates the file, or truncates an existing one (reusing its on-disk spelling); position 0.
  // A symbolic link of that name is replaced by the new file, not written through.
  int Create(std::string_view path, uint32_t recordLength);
  // Moves to record `record`; a position past the end is allowed (a write there extends the file,
  // and the records skipped read as zeros).
  int Seek(uint32_t record);
  // Reads the record at the position into `buffer` (recordLength bytes) and moves on by one.
  // kDiskReadError when no whole record is there (end of file or a trailing partial record);
  // then `buffer` and the position are left as they were.
  int Read(void* buffer);
  // Writes one record at the position and moves on by one; kDiskWriteError when it fails.
  // Writes are buffered: a failure of the host to take them may be reported by the operation that
  // hands them over (a Seek or Read elsewhere in the file, Truncate, Commit, Close), which then
  // gives kDiskWriteError.
  int Write(const void* buffer);
  // Number of whole records in the file; a trailing partial record is not counted.
  int Size(uint32_t& records);
  // Length of the file in bytes, a trailing partial record included.
  int ByteSize(uint64_t& bytes);
  // Cuts the file at the current position; a position at or past the end leaves it as it is.
  int Truncate();
  // Makes the data written so far and the file's length durable on disk (fsync); for a file this
  // handle created, its directory entry too.
  int Commit();
  // Hands the data written so far to the host and has it start writing that to the disk,
  // without waiting: a Commit or FileSystemCommit later then has less to wait for.
  int StartWriteBack();
  // Writes what is buffered and closes. Closing a closed file gives kFileNotOpen. The file is
  // closed even when the buffered data cannot be written; the code says so.
  int Close();

  bool IsOpen() const;
  uint32_t RecordLength() const;
  uint32_t Position() const;
  // The path as the program gave it to the last Open or Create, even one that failed.
  const std::string& Path() const;

  struct Impl;  // defined with the operations

 private:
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

  // Existing file, reading and writing (or reading only).
  int Open(std::string_view path, FileAccess access = FileAccess::kReadWrite);
  int Create(std::string_view path);  // create or truncate, as RecordFile::Create
  // An existing file as it is, for reading and writing in place; else a new one. A symbolic link
  // of that name is replaced by a new, empty file: what the program keeps here is its own.
  int OpenOrCreate(std::string_view path);
  int Seek(uint64_t offset);
  // Reads up to `count` bytes; `transferred` tells how many came (0 at the end: still success).
  // One Read or Write moves at most 64 KiB, as one DOS call does; a larger one fails (100, 101).
  int Read(void* buffer, size_t count, size_t& transferred);
  int Write(const void* buffer, size_t count);  // buffered as RecordFile::Write
  int Size(uint64_t& bytes);
  int Commit();
  int Close();
  bool IsOpen() const;

  struct Impl;  // defined with the operations

 private:
  std::unique_ptr<Impl> impl_;
};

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

  int OpenForReading(std::string_view path);
  int Create(std::string_view path);  // create or truncate, for writing, as RecordFile::Create
  int Append(std::string_view path);  // existing file, writing at its end
  // An existing device (a printer, a serial line), for writing; a symbolic link to it is
  // followed, as the host names its devices through links. A regular file standing in for one
  // is truncated.
  int OpenDevice(std::string_view path);
  // Reads the next line; kDiskReadError at the end of the file, kFileNotOpenForInput on a file
  // open for writing.
  int ReadLine(std::string& line);
  bool AtEnd();  // no more to read (true for a closed file or one open for writing)
  // Writing on a file open for reading gives kFileNotOpenForOutput.
  int Write(std::string_view text);      // no line end
  int WriteLine(std::string_view text);  // text, then CR LF
  int Flush();                           // hands buffered text to the host
  int Commit();                          // Flush, then make it durable
  int Close();
  bool IsOpen() const;

  struct Impl;  // defined with the operations

 private:
  std::unique_ptr<Impl> impl_;
};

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
  int Begin(std::string_view directory);
  int Commit();

 private:
  int fd_ = -1;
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
// kAttrVolumeLabel alone (the host has none, so that search finds nothing). Among several matches
// the exact spelling comes first, then the names in byte order; "." and ".." are never found.
// kFileNotFound when nothing matches a name without wildcards, kNoMoreFiles when nothing matches
// a pattern with wildcards, kPathNotFound when a directory on the way is missing.
int FindFirst(std::string_view pattern, uint8_t attributes, FoundEntry& found);
// Attributes of an existing entry: kAttrDirectory for a directory, kAttrArchive for a regular
// file, kAttrSystem for anything else (device, pipe, socket); a file the owner may not write reads
// as kAttrReadOnly, a name starting with "." as kAttrHidden. kFileNotFound when it is missing.
int GetFileAttributes(std::string_view path, uint8_t& attributes);

// Renames the entry `from` matches to `to`, which may be in another directory; the new name is
// spelt as `to` gives it, so a change of case alone is a rename. kAccessDenied when `to` names
// another existing entry, kNotSameDevice when the host cannot move it (another file system).
// The change is made durable (the directories are synced).
int RenameFile(std::string_view from, std::string_view to);
// Renames `from` to `to` in one step, replacing an existing file `to` (whose on-disk spelling the
// new entry takes): a crash leaves either the old file or the new one under `to`, never neither.
// Make `from` durable (Commit) before calling it. A directory on either side gives kAccessDenied.
int ReplaceFile(std::string_view from, std::string_view to);
// As ReplaceFile, but the directory is not synced: the swap is durable once CommitDirectory of
// `to`'s directory (or a FileSystemCommit) has returned. For many replacements made durable
// together, at the cost of one sync instead of one each.
int ReplaceFileLater(std::string_view from, std::string_view to);
// Makes the entries of the directory `path` durable: the files created, renamed or deleted in it.
int CommitDirectory(std::string_view path);
// Deletes a file (kAccessDenied for a directory), durably.
int DeleteFile(std::string_view path);
// As DeleteFile, but the directory is not synced: the deletion is durable once CommitDirectory of
// its directory has returned. For many deletions made durable with one sync.
int DeleteFileLater(std::string_view path);
// kAccessDenied when an entry of that name (in any case) exists.
int MakeDirectory(std::string_view path);
// A directory of the program's own under that name, for its work files: an existing directory is
// kept with what it holds; a file, or a symbolic link to anything, of that name (in any case) is
// replaced by a new, empty directory, never followed.
int MakeWorkDirectory(std::string_view path);
// kCannotRemoveCurrentDir for the working directory, kAccessDenied when it is not empty.
int RemoveDirectory(std::string_view path);
// Changes the working directory ("current directory of the default drive"). A path with a drive
// letter gives kInvalidDrive: the host has no drives to select.
int SetCurrentDirectory(std::string_view path);
// The working directory as a host path without a trailing "/" (but "/" for the root).
int GetCurrentDirectory(std::string& path);
// The full host path of `path`, made absolute from the working directory, "." and ".." folded,
// each existing component spelt as on disk (the first missing one and those after it as given).
// An empty path gives the working directory; a drive letter kPathNotFound.
int ExpandFullPath(std::string_view path, std::string& full);
// The same; `asSpelt` tells whether every component of the full path names an existing entry
// spelt exactly as given (no case folded), the working directory's own components included.
int ExpandFullPath(std::string_view path, std::string& full, bool& asSpelt);

// The value of an environment variable, or nothing when it is not set.
std::optional<std::string> GetEnvironment(std::string_view name);

}  // namespace tb
