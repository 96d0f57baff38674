// A file of fixed-length records.
// The common rules of the file services (paths, result codes, the file back end): files.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/file_access.h"
#include "platform/file_backend.h"
#include "platform/record_file_state.h"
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

  // Opens an existing file with records of `recordLength` bytes (1 or more; 0 gives
  // kInvalidAccessCode); position 0. An open file is closed first: if that fails, its code is
  // returned and nothing else is opened.
  ResultCode Open(std::string_view path, uint32_t recordLength,
                  FileAccess access = FileAccess::kReadWrite);
  // Creates the file, or truncates an existing one (reusing its on-disk spelling); position 0.
  // A symbolic link of that name is replaced by the new file, not written through.
  ResultCode Create(std::string_view path, uint32_t recordLength);
  // Moves to record `record`; a position past the end is allowed (a write there extends the file,
  // and the records skipped read as zeros).
  ResultCode Seek(uint32_t record);
  // Reads the record at the position into `buffer` (recordLength bytes) and moves on by one.
  // kDiskReadError when no whole record is there (end of file or a trailing partial record);
  // then `buffer` and the position are left as they were.
  ResultCode Read(void* buffer);
  // Read into a record struct (or array element): the same, with the copy of a record of the
  // struct's size inline.
  template <typename Record>
  requires std::is_trivially_copyable_v<Record> ResultCode Read(Record* record) {
    return ReadInline<sizeof(Record)>(record);
  }
  // Read without the copy, for a record struct of the file's record length: the record at the
  // position as the buffer's window holds it, valid until the next operation on the file; or, when
  // the window does not hold it, the record read into `spare` and `spare`. One operation, with
  // Read's results: null, with `code` set, where Read fails.
  template <typename Record>
  requires std::is_trivially_copyable_v<Record>
  const Record* ReadInPlace(Record& spare, ResultCode& code);
  // Writes one record at the position and moves on by one; kDiskWriteError when it fails.
  // Writes are buffered: a failure of the host to take them may be reported by the operation that
  // hands them over (a Seek or Read elsewhere in the file, Truncate, Commit, Close), which then
  // gives kDiskWriteError.
  ResultCode Write(const void* buffer);
  // Write of a record struct (or array element): the same, with the copy of a record of the
  // struct's size inline.
  template <typename Record>
  requires std::is_trivially_copyable_v<Record> ResultCode Write(const Record* record) {
    return WriteInline<sizeof(Record)>(record);
  }
  // Number of whole records in the file; a trailing partial record is not counted.
  ResultCode Size(uint32_t& records);
  // Length of the file in bytes, a trailing partial record included.
  ResultCode ByteSize(uint64_t& bytes);
  // Cuts the file at the current position; a position at or past the end leaves it as it is.
  ResultCode Truncate();
  // Makes the data written so far and the file's length durable on disk (fsync); for a file this
  // handle created, its directory entry too.
  ResultCode Commit();
  // Hands the data written so far to the host and has it start writing that to the disk,
  // without waiting: a Commit or FileSystemCommit later then has less to wait for.
  ResultCode StartWriteBack();
  // Writes what is buffered and closes. Closing a closed file gives kFileNotOpen. The file is
  // closed even when the buffered data cannot be written; the code says so.
  ResultCode Close();

  bool IsOpen() const;
  uint32_t RecordLength() const;
  uint32_t Position() const;
  // The path as the program gave it to the last Open or Create, even one that failed.
  const std::string& Path() const;

  using Impl = RecordFileState;  // what an open file holds

 private:
  // Read and Write for records of `kSize` bytes (0: of a length known only once the file is
  // open), inline for a record that the buffer's window holds or goes on.
  template <size_t kSize>
  ResultCode ReadInline(void* buffer);
  template <size_t kSize>
  ResultCode WriteInline(const void* buffer);
  // The rest of Read and Write, the operation counted and the file known to be open.
  ResultCode ReadOutsideWindow(void* buffer);
  ResultCode WriteOutsideWindow(const void* buffer);

  std::unique_ptr<Impl> impl_;
};

// The operations a conversion makes for every record are inline: a seek, and a read or a write
// of a record that the buffer's window holds or goes on, cost no call.

inline bool RecordFile::IsOpen() const { return impl_ && impl_->file.IsOpen(); }
inline uint32_t RecordFile::RecordLength() const { return impl_ ? impl_->recordLength : 0; }
inline uint32_t RecordFile::Position() const { return impl_ ? impl_->position : 0; }

inline ResultCode RecordFile::Seek(uint32_t record) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  impl_->position = record;
  return kOk;
}

template <size_t kSize>
inline ResultCode RecordFile::ReadInline(void* buffer) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  Impl& impl = *impl_;
  const uint32_t length = impl.recordLength;
  const uint8_t* record =
      impl.AtLastPosition() ? nullptr : impl.file.WindowAt(impl.Offset(), length);
  if (record == nullptr) return ReadOutsideWindow(buffer);
  if (kSize != 0 && length == kSize) {
    std::memcpy(buffer, record, kSize);
  } else {
    std::memcpy(buffer, record, length);
  }
  ++impl.position;
  return kOk;
}

inline ResultCode RecordFile::Read(void* buffer) { return ReadInline<0>(buffer); }

template <typename Record>
requires std::is_trivially_copyable_v<Record>
inline const Record* RecordFile::ReadInPlace(Record& spare, ResultCode& code) {
  code = TakeFileOperation();
  if (code != kOk) return nullptr;
  if (!IsOpen()) {
    code = kFileNotOpen;
    return nullptr;
  }
  Impl& impl = *impl_;
  const uint8_t* record =
      impl.AtLastPosition() ? nullptr : impl.file.WindowAt(impl.Offset(), sizeof(Record));
  if (record != nullptr) {
    ++impl.position;
    // The window's bytes are an array of unsigned char, which holds a record struct as it is.
    return reinterpret_cast<const Record*>(record);
  }
  code = ReadOutsideWindow(&spare);
  return code == kOk ? &spare : nullptr;
}

template <size_t kSize>
inline ResultCode RecordFile::WriteInline(const void* buffer) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  Impl& impl = *impl_;
  const uint32_t length = impl.recordLength;
  uint8_t* slot = impl.AtLastPosition() ? nullptr : impl.file.AppendSlot(impl.Offset(), length);
  if (slot == nullptr) return WriteOutsideWindow(buffer);
  if (kSize != 0 && length == kSize) {
    std::memcpy(slot, buffer, kSize);
  } else {
    std::memcpy(slot, buffer, length);
  }
  ++impl.position;
  return kOk;
}

inline ResultCode RecordFile::Write(const void* buffer) { return WriteInline<0>(buffer); }

}  // namespace tb
