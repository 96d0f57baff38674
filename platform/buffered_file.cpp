#include "platform/buffered_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/host_errors.h"
#include "platform/result_codes.h"

namespace tb {
namespace {

constexpr size_t kWindowBytes = 64 * 1024;
// The largest length the host's file offsets (off_t) can express.
constexpr uint64_t kMaxFileBytes = static_cast<uint64_t>(std::numeric_limits<off_t>::max());

// Reads until `count` bytes came or the file ended. Returns the errno of a failure, else 0.
int ReadFully(int fd, uint64_t offset, uint8_t* buffer, size_t count, size_t& got) {
  got = 0;
  while (got < count) {
    ssize_t n = pread(fd, buffer + got, count - got, static_cast<off_t>(offset + got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return 0;
}

int WriteFully(int fd, uint64_t offset, const uint8_t* buffer, size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t n = pwrite(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    done += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

BufferedFile::BufferedFile(size_t unit) {
  if (unit == 0) unit = 1;
  capacity_ = std::max(unit, kWindowBytes / unit * unit);
}

BufferedFile::~BufferedFile() { (void)Close(); }  // a destructor has no one to tell

void BufferedFile::Reset() {
  fd_ = -1;
  writable_ = false;
  size_ = 0;
  start_ = 0;
  valid_ = 0;
  loaded_ = false;
  dirtyBegin_ = dirtyEnd_ = 0;
}

ResultCode BufferedFile::Open(const std::string& hostPath, int flags) {
  (void)Close();  // the file layer closes, and reports, a file before it opens another here
  int fd;
  do {
    fd = open(hostPath.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return ResultFromErrno(errno, HostCall::kOpen);
  struct stat st;
  if (fstat(fd, &st) != 0) {
    int error = errno;
    close(fd);
    return ResultFromErrno(error, HostCall::kOpen);
  }
  if (S_ISDIR(st.st_mode)) {
    close(fd);
    return kAccessDenied;
  }
  fd_ = fd;
  writable_ = (flags & O_ACCMODE) != O_RDONLY;
  size_ = static_cast<uint64_t>(st.st_size);
  return kOk;
}

bool BufferedFile::Covers(uint64_t offset, size_t count) const {
  return loaded_ && offset >= start_ && offset - start_ + count <= capacity_;
}

ResultCode BufferedFile::Load(uint64_t offset, size_t count) {
  if (ResultCode code = Flush()) return code;
  uint64_t start = offset / capacity_ * capacity_;
  if (offset - start + count > capacity_) start = offset;  // a byte run across a window boundary
  // Left uninitialised: only the bytes read from the file, or written, are ever looked at.
  if (!window_) window_ = std::make_unique_for_overwrite<uint8_t[]>(capacity_);
  size_t wanted =
      start < size_ ? static_cast<size_t>(std::min<uint64_t>(capacity_, size_ - start)) : 0;
  size_t got = 0;
  loaded_ = false;
  if (int error = ReadFully(fd_, start, window_.get(), wanted, got)) {
    return ResultFromErrno(error, HostCall::kRead);
  }
  // A file cut short behind our back ends where the host says it does.
  if (got < wanted) size_ = start + got;
  start_ = start;
  valid_ = got;
  loaded_ = true;
  return kOk;
}

ResultCode BufferedFile::ReadAt(uint64_t offset, void* buffer, size_t count, size_t& got) {
  // The common case first: bytes inside the file that the window holds.
  if (loaded_ && count != 0 && offset >= start_ && offset - start_ + count <= valid_) {
    std::memcpy(buffer, window_.get() + (offset - start_), count);
    got = count;
    return kOk;
  }
  got = 0;
  if (!IsOpen()) return kFileNotOpen;
  if (count == 0 || offset >= size_) return kOk;
  if (count > capacity_) return kDiskReadError;
  if (!Covers(offset, count)) {
    if (ResultCode code = Load(offset, count)) return code;
  }
  size_t from = static_cast<size_t>(offset - start_);
  if (from < valid_) {
    got = std::min(count, valid_ - from);
    std::memcpy(buffer, window_.get() + from, got);
  }
  return kOk;
}

ResultCode BufferedFile::WriteAt(uint64_t offset, const void* buffer, size_t count) {
  // Bytes that go into the window with no gap before them, as a file written record after record
  // gives, need none of the checks below.
  const bool intoWindow = loaded_ && writable_ && count != 0 && offset >= start_ &&
                          offset - start_ <= valid_ && offset - start_ + count <= capacity_ &&
                          offset <= kMaxFileBytes && count <= kMaxFileBytes - offset;
  if (!intoWindow) {
    if (!IsOpen()) return kFileNotOpen;
    if (!writable_) return kAccessDenied;
    if (count == 0) return kOk;
    if (offset > kMaxFileBytes || count > kMaxFileBytes - offset) return kDiskWriteError;
    if (count > capacity_) return kDiskWriteError;
    if (!Covers(offset, count)) {
      if (ResultCode code = Load(offset, count)) return code;
    }
  }
  size_t from = static_cast<size_t>(offset - start_);
  size_t begin = from;
  if (from > valid_) {  // a write past the end: the gap reads as zeros, as the host would
    std::memset(window_.get() + valid_, 0, from - valid_);
    begin = valid_;
  }
  std::memcpy(window_.get() + from, buffer, count);
  valid_ = std::max(valid_, from + count);
  size_ = std::max(size_, start_ + valid_);
  if (dirtyBegin_ == dirtyEnd_) {
    dirtyBegin_ = begin;
    dirtyEnd_ = from + count;
  } else {
    dirtyBegin_ = std::min(dirtyBegin_, begin);
    dirtyEnd_ = std::max(dirtyEnd_, from + count);
  }
  return kOk;
}

ResultCode BufferedFile::Flush() {
  if (!IsOpen()) return kFileNotOpen;
  if (dirtyBegin_ == dirtyEnd_) return kOk;
  if (int error = WriteFully(fd_, start_ + dirtyBegin_, window_.get() + dirtyBegin_,
                             dirtyEnd_ - dirtyBegin_)) {
    return ResultFromErrno(error, HostCall::kWrite);
  }
  dirtyBegin_ = dirtyEnd_ = 0;
  return kOk;
}

ResultCode BufferedFile::Truncate(uint64_t length) {
  if (!IsOpen()) return kFileNotOpen;
  if (!writable_) return kAccessDenied;
  if (length >= size_) return kOk;  // cutting never lengthens a file
  if (ResultCode code = Flush()) return code;
  int result;
  do {
    result = ftruncate(fd_, static_cast<off_t>(length));
  } while (result != 0 && errno == EINTR);
  if (result != 0) return ResultFromErrno(errno, HostCall::kWrite);
  size_ = length;
  if (loaded_)
    valid_ =
        start_ >= length ? 0 : static_cast<size_t>(std::min<uint64_t>(valid_, length - start_));
  return kOk;
}

ResultCode BufferedFile::Sync() {
  if (ResultCode code = Flush()) return code;
  if (fsync(fd_) != 0) return ResultFromErrno(errno, HostCall::kWrite);
  return kOk;
}

// The host is asked to start writing the file's dirty pages now, without waiting for them; a
// host that cannot (another file system, an older kernel) is not asked. Failures of the write
// itself are reported to the sync that makes the data durable.
ResultCode BufferedFile::StartWriteBack() {
  if (ResultCode code = Flush()) return code;
  (void)sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
  return kOk;
}

ResultCode BufferedFile::Close() {
  if (!IsOpen()) return kFileNotOpen;
  ResultCode code = Flush();
  // close(2) is not retried on EINTR: the descriptor is gone either way on Linux.
  if (close(fd_) != 0 && code == kOk) code = ResultFromErrno(errno, HostCall::kClose);
  Reset();
  return code;
}

}  // namespace tb
