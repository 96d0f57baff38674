/*
 * Opens, measures, cuts, commits and closes a record file, and carries the reads and writes that
 * the inline code in the header could not serve from the buffer's window. The calls that do file
 * work ask TakeFileOperation first and return its fault before touching any state. Both ways of
 * opening go through OpenRecordFile, which builds a new Impl; the others work on that Impl, whose
 * position gives the byte offset.
 */
#include "platform/record_file.h"

#include <cstdint>
#include <limits>

#include "platform/buffered_file.h"
#include "platform/file_backend.h"
#include "platform/open_dos_file.h"

namespace tb {

RecordFile::RecordFile() = default;
RecordFile::~RecordFile() = default;  // BufferedFile closes
// The moved-from object is left with a null impl_, so its operations give kFileNotOpen until it is
// opened again.
RecordFile::RecordFile(RecordFile&&) noexcept = default;
RecordFile& RecordFile::operator=(RecordFile&&) noexcept = default;

namespace {

// The name is taken even when opening fails, so that an error report can show it.
ResultCode OpenRecordFile(std::unique_ptr<RecordFile::Impl>& impl, std::string_view path,
                          uint32_t recordLength, OpenIntent intent) {
  if (impl && impl->file.IsOpen()) {
    if (ResultCode code = impl->file.Close()) return code;
  }
  // A new state puts the position back to 0 and drops the old file's directory flag.
  impl = std::make_unique<RecordFile::Impl>(recordLength);
  impl->path = std::string(path);
  // Refused before the path is resolved, so no file is made or truncated. It also keeps Size from
  // dividing by zero, since such a state never has an open file.
  if (recordLength == 0) return kInvalidAccessCode;
  HostFileTarget target;
  if (ResultCode code = ResolveFileTarget(path, intent, target)) return code;
  if (ResultCode code = impl->file.Open(target.hostPath, target.flags)) return code;
  impl->hostDirectory = target.hostDirectory;
  impl->syncDirectory = target.createsEntry;
  return kOk;
}

}  // namespace

ResultCode RecordFile::Open(std::string_view path, uint32_t recordLength, FileAccess access) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  return OpenRecordFile(impl_, path, recordLength,
                        access == FileAccess::kReadOnly ? OpenIntent::kExistingReadOnly
                                                        : OpenIntent::kExistingReadWrite);
}

ResultCode RecordFile::Create(std::string_view path, uint32_t recordLength) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  return OpenRecordFile(impl_, path, recordLength, OpenIntent::kCreateOrTruncate);
}

ResultCode RecordFile::ReadOutsideWindow(void* buffer) {
  Impl& impl = *impl_;
  const uint32_t length = impl.recordLength;
  const uint64_t offset = impl.Offset();
  // With 4-byte records in a 10-byte file, position 2 gives 8 + 4 = 12 > 10, so the partial record
  // is refused before buffer is touched. The 64-bit sum cannot wrap, even for the largest position
  // and length.
  if (impl.AtLastPosition() || offset + length > impl.file.Size()) return kDiskReadError;
  size_t got = 0;
  if (ResultCode code = impl.file.ReadAt(offset, buffer, length, got)) return code;
  if (got < length) return kDiskReadError;  // the file was cut behind our back
  ++impl.position;
  return kOk;
}

ResultCode RecordFile::WriteOutsideWindow(const void* buffer) {
  Impl& impl = *impl_;
  if (impl.AtLastPosition()) return kDiskWriteError;
  // The position moves on after success alone, so a failed write can be repeated at the same
  // record.
  if (ResultCode code = impl.file.WriteAt(impl.Offset(), buffer, impl.recordLength)) return code;
  ++impl.position;
  return kOk;
}

ResultCode RecordFile::Size(uint32_t& records) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  const uint64_t whole = impl_->file.Size() / impl_->recordLength;
  // A count too large for 32 bits is reported as the largest uint32_t and not wrapped to a small
  // number.
  records = whole > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                         : static_cast<uint32_t>(whole);
  return kOk;
}

ResultCode RecordFile::ByteSize(uint64_t& bytes) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  bytes = impl_->file.Size();
  return kOk;
}

ResultCode RecordFile::Truncate() {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  // The position stays where it is: with 3-byte records, position 2 cuts the file to 6 bytes and
  // the next write goes on from there.
  return impl_->file.Truncate(impl_->Offset());
}

ResultCode RecordFile::Commit() {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  return CommitHostFile(impl_->file, impl_->hostDirectory, impl_->syncDirectory);
}

ResultCode RecordFile::StartWriteBack() {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  return impl_->file.StartWriteBack();
}

ResultCode RecordFile::Close() {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  // impl_ is kept, so Path, RecordLength and Position still answer for the closed file.
  return impl_->file.Close();
}

const std::string& RecordFile::Path() const {
  // Static because a reference is returned; it serves an object that was never opened or has been
  // moved from.
  static const std::string kNone;
  return impl_ ? impl_->path : kNone;
}

}  // namespace tb
