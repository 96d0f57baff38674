/*
 * Gives a file of bytes a current position on top of BufferedFile, which itself takes an explicit
 * offset for each transfer. The three ways to open differ only in the intent they hand to
 * OpenByteFile, and the operations after that work on the Impl it leaves behind. An operation
 * first asks TakeFileOperation, whose nonzero code is returned before the file is touched.
 */
#include "platform/byte_file.h"

#include "platform/buffered_file.h"
#include "platform/file_backend.h"
#include "platform/open_dos_file.h"

namespace tb {

struct ByteFile::Impl {
  BufferedFile file;
  uint64_t position = 0;
  std::string hostDirectory;
  bool syncDirectory = false;
};

// Defaulted here, where Impl is complete, because unique_ptr must be able to delete it.
ByteFile::ByteFile() = default;
ByteFile::~ByteFile() = default;
ByteFile::ByteFile(ByteFile&&) noexcept = default;
ByteFile& ByteFile::operator=(ByteFile&&) noexcept = default;

namespace {

ResultCode OpenByteFile(std::unique_ptr<ByteFile::Impl>& impl, std::string_view path,
                        OpenIntent intent) {
  if (impl && impl->file.IsOpen()) {
    // A failed close ends the call with the old file closed and the new one not opened.
    if (ResultCode code = impl->file.Close()) return code;
  }
  // A fresh Impl puts the position back to 0; if a later step fails, it stays behind with no file
  // open.
  impl = std::make_unique<ByteFile::Impl>();
  HostFileTarget target;
  if (ResultCode code = ResolveFileTarget(path, intent, target)) return code;
  if (ResultCode code = impl->file.Open(target.hostPath, target.flags)) return code;
  impl->hostDirectory = target.hostDirectory;
  impl->syncDirectory = target.createsEntry;
  return kOk;
}

}  // namespace

ResultCode ByteFile::Open(std::string_view path, FileAccess access) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  return OpenByteFile(impl_, path,
                      access == FileAccess::kReadOnly ? OpenIntent::kExistingReadOnly
                                                      : OpenIntent::kExistingReadWrite);
}

ResultCode ByteFile::Create(std::string_view path) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  return OpenByteFile(impl_, path, OpenIntent::kCreateOrTruncate);
}

ResultCode ByteFile::OpenOrCreate(std::string_view path) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  return OpenByteFile(impl_, path, OpenIntent::kOpenOrCreate);
}

ResultCode ByteFile::Seek(uint64_t offset) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  // Not checked against the length: past the end, Read gives 0 bytes and Write fills the gap with
  // zeros.
  impl_->position = offset;
  return kOk;
}

ResultCode ByteFile::Read(void* buffer, size_t count, size_t& transferred) {
  transferred = 0;
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  if (ResultCode code = impl_->file.ReadAt(impl_->position, buffer, count, transferred))
    return code;
  // With 10 bytes in the file and position 8, a Read of 4 transfers 2 and leaves the position at
  // 10.
  impl_->position += transferred;
  return kOk;
}

ResultCode ByteFile::Write(const void* buffer, size_t count) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  if (ResultCode code = impl_->file.WriteAt(impl_->position, buffer, count)) return code;
  impl_->position += count;
  return kOk;
}

ResultCode ByteFile::Size(uint64_t& bytes) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  bytes = impl_->file.Size();
  return kOk;
}

ResultCode ByteFile::Commit() {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  return CommitHostFile(impl_->file, impl_->hostDirectory, impl_->syncDirectory);
}

ResultCode ByteFile::Close() {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  // A fault above leaves the file open, but a failed flush here still closes it.
  return impl_->file.Close();
}

bool ByteFile::IsOpen() const { return impl_ && impl_->file.IsOpen(); }

}  // namespace tb
