#include <cstdint>
#include <limits>

#include "platform/buffered_file.h"
#include "platform/file_backend.h"
#include "platform/record_file.h"
#include "platform/open_dos_file.h"

namespace tb {

struct RecordFile::Impl {
  explicit Impl(uint32_t length) : file(length), recordLength(length) {}

  BufferedFile file;
  uint32_t recordLength = 0;
  uint32_t position = 0;
  std::string path;
  std::string hostDirectory;
  bool syncDirectory = false;  // the file was created by this handle: Commit syncs its entry

  uint64_t Offset() const { return uint64_t{position} * recordLength; }
};

RecordFile::RecordFile() = default;
RecordFile::~RecordFile() = default;  // BufferedFile closes
RecordFile::RecordFile(RecordFile&&) noexcept = default;
RecordFile& RecordFile::operator=(RecordFile&&) noexcept = default;

namespace {

// The name is taken even when opening fails, so that an error report can show it.
int OpenRecordFile(std::unique_ptr<RecordFile::Impl>& impl, std::string_view path,
                   uint32_t recordLength, OpenIntent intent) {
  if (impl && impl->file.IsOpen()) {
    if (int code = impl->file.Close()) return code;
  }
  impl = std::make_unique<RecordFile::Impl>(recordLength);
  impl->path = std::string(path);
  if (recordLength == 0) return kInvalidAccessCode;
  HostFileTarget target;
  if (int code = ResolveFileTarget(path, intent, target)) return code;
  if (int code = impl->file.Open(target.hostPath, target.flags)) return code;
  impl->hostDirectory = target.hostDirectory;
  impl->syncDirectory = target.createsEntry;
  return kOk;
}

}  // namespace

int RecordFile::Open(std::string_view path, uint32_t recordLength, FileAccess access) {
  if (int fault = TakeFileOperation()) return fault;
  return OpenRecordFile(impl_, path, recordLength,
                        access == FileAccess::kReadOnly ? OpenIntent::kExistingReadOnly
                                                        : OpenIntent::kExistingReadWrite);
}

int RecordFile::Create(std::string_view path, uint32_t recordLength) {
  if (int fault = TakeFileOperation()) return fault;
  return OpenRecordFile(impl_, path, recordLength, OpenIntent::kCreateOrTruncate);
}

int RecordFile::Seek(uint32_t record) {
  if (int fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  impl_->position = record;
  return kOk;
}

int RecordFile::Read(void* buffer) {
  if (int fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  const uint32_t length = impl_->recordLength;
  if (impl_->position == std::numeric_limits<uint32_t>::max() ||
      impl_->Offset() + length > impl_->file.Size()) {
    return kDiskReadError;
  }
  size_t got = 0;
  if (int code = impl_->file.ReadAt(impl_->Offset(), buffer, length, got)) return code;
  if (got < length) return kDiskReadError;  // the file was cut behind our back
  ++impl_->position;
  return kOk;
}

int RecordFile::Write(const void* buffer) {
  if (int fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  if (impl_->position == std::numeric_limits<uint32_t>::max()) return kDiskWriteError;
  if (int code = impl_->file.WriteAt(impl_->Offset(), buffer, impl_->recordLength)) return code;
  ++impl_->position;
  return kOk;
}

int RecordFile::Size(uint32_t& records) {
  if (int fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  const uint64_t whole = impl_->file.Size() / impl_->recordLength;
  records = whole > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                         : static_cast<uint32_t>(whole);
  return kOk;
}

int RecordFile::ByteSize(uint64_t& bytes) {
  if (int fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  bytes = impl_->file.Size();
  return kOk;
}

int RecordFile::Truncate() {
  if (int fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  return impl_->file.Truncate(impl_->Offset());
}

int RecordFile::Commit() {
  if (int fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  return CommitHostFile(impl_->file, impl_->hostDirectory, impl_->syncDirectory);
}

int RecordFile::StartWriteBack() {
  if (int fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  return impl_->file.StartWriteBack();
}

int RecordFile::Close() {
  if (int fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  return impl_->file.Close();
}

bool RecordFile::IsOpen() const { return impl_ && impl_->file.IsOpen(); }

uint32_t RecordFile::RecordLength() const { return impl_ ? impl_->recordLength : 0; }

uint32_t RecordFile::Position() const { return impl_ ? impl_->position : 0; }

const std::string& RecordFile::Path() const {
  static const std::string kNone;
  return impl_ ? impl_->path : kNone;
}

}  // namespace tb
