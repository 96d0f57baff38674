// What an open RecordFile holds. In a header of its own, beside record_file.h, so that the
// record operations a conversion makes for every record (a seek, a read or a write inside the
// buffer's window) can be inline; everything else about the file stays in record_file.cpp.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "platform/buffered_file.h"

namespace tb {

struct RecordFileState {
  explicit RecordFileState(uint32_t length) : file(length), recordLength(length) {}

  BufferedFile file;
  uint32_t recordLength = 0;
  uint32_t position = 0;
  std::string path;
  std::string hostDirectory;
  bool syncDirectory = false;  // the file was created by this handle: Commit syncs its entry

  uint64_t Offset() const { return uint64_t{position} * recordLength; }
  // The last record number cannot be moved past: a read or write there fails.
  bool AtLastPosition() const { return position == std::numeric_limits<uint32_t>::max(); }
};

}  // namespace tb
