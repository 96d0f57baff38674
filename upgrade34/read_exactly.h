// Reading a whole small file of bytes (TB.CFG, Control.Fil) into its record.
#pragma once

#include <cstddef>

#include "platform/files.h"

namespace tb {

// Reads exactly `count` bytes at the file's position; a file that ends before gives
// kDiskReadError.
inline int ReadExactly(ByteFile& file, void* buffer, size_t count) {
  size_t done = 0;
  while (done < count) {
    size_t transferred = 0;
    int code = file.Read(static_cast<char*>(buffer) + done, count - done, transferred);
    if (code != kOk) return code;
    if (transferred == 0) return kDiskReadError;
    done += transferred;
  }
  return kOk;
}

}  // namespace tb
