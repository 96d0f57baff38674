// An open host file seen through one buffered window: the engine under RecordFile, ByteFile and
// TextFile. Reads and writes that fall inside the window cost no system call; the window is
// written back (only the bytes that changed) when it moves, and on Flush, Sync, Truncate and
// Close. The window always holds what the file holds (or will hold once written back), so reads
// after writes, at any offset, see the data written.
//
// A write that fails when the window is written back is reported by the operation that wrote it
// back (kDiskWriteError); the changed bytes stay in the window, so a later Flush tries again and
// reports again rather than dropping them. Close reports such a failure and closes all the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/result_codes.h"

namespace tb {

class BufferedFile {
 public:
  // The window holds a whole number of `unit`-byte units (records) and starts on a multiple of
  // its size, so a unit never straddles two windows.
  explicit BufferedFile(size_t unit = 1);
  ~BufferedFile();  // closes, dropping any error
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;

  // Opens the host file `hostPath` with open(2) `flags` (O_RDWR, O_RDONLY, with O_CREAT|O_TRUNC).
  ResultCode Open(const std::string& hostPath, int flags);
  bool IsOpen() const { return fd_ >= 0; }
  bool Writable() const { return writable_; }
  // Length of the file, including what is only in the window so far.
  uint64_t Size() const { return size_; }

  // One transfer moves at most one window (64 KiB for a byte file, as much as one DOS call moves;
  // one record for a record file); a larger one fails (kDiskReadError, kDiskWriteError) and
  // moves nothing.
  //
  // Reads up to `count` bytes at `offset`; `got` is less than `count` only at the end of the file.
  ResultCode ReadAt(uint64_t offset, void* buffer, size_t count, size_t& got);
  // The bytes [offset, offset + count) when the window as it stands holds them all (then they are
  // inside the file), else null: the inline part of a record read from the buffer. Valid until the
  // next operation on the file.
  const uint8_t* WindowAt(uint64_t offset, size_t count) const {
    const uint64_t from = offset - start_;  // past valid_ also when offset is below start_
    if (!loaded_ || from > valid_ || count > valid_ - from) return nullptr;
    return window_.get() + from;
  }
  // Writes `count` bytes at `offset`; a gap between the end of the file and `offset` reads as 0.
  ResultCode WriteAt(uint64_t offset, const void* buffer, size_t count);
  // The inline part of a WriteAt of bytes that go right after the valid bytes of the window as it
  // stands and fit in it, as a file written record after record gives: the room for them, already
  // counted as written, so the caller copies exactly `count` bytes there before anything else is
  // done with the file. Null, with nothing done, when WriteAt must be asked.
  uint8_t* AppendSlot(uint64_t offset, size_t count) {
    if (!loaded_ || !writable_ || count == 0 || offset != start_ + valid_ ||
        count > capacity_ - valid_)
      return nullptr;
    uint8_t* slot = window_.get() + valid_;
    if (dirtyBegin_ == dirtyEnd_) dirtyBegin_ = valid_;
    valid_ += count;
    dirtyEnd_ = valid_;
    if (size_ < offset + count) size_ = offset + count;
    return slot;
  }
  ResultCode Truncate(uint64_t length);  // a length at or past the end leaves the file as it is
  ResultCode Flush();                    // writes the window's changed bytes to the host
  ResultCode Sync();            // Flush, then fsync: the data and the length are on the disk
  ResultCode StartWriteBack();  // Flush, then let the host start writing it to the disk
  ResultCode Close();           // Flush and close; the file is closed even when the flush fails

 private:
  ResultCode Load(uint64_t offset, size_t count);  // moves the window over [offset, offset + count)
  bool Covers(uint64_t offset, size_t count) const;
  void Reset();

  int fd_ = -1;
  bool writable_ = false;
  size_t capacity_ = 0;
  uint64_t size_ = 0;
  std::unique_ptr<uint8_t[]> window_;  // capacity_ bytes, allocated on first use
  uint64_t start_ = 0;                 // file offset of window_[0]
  size_t valid_ = 0;                   // bytes of the window that are inside the file
  bool loaded_ = false;
  size_t dirtyBegin_ = 0, dirtyEnd_ = 0;  // changed bytes of the window; empty when equal
};

}  // namespace tb
