// Reading and writing one record of a layout by record number.
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/files.h"
#include "platform/result_codes.h"

namespace tb {

// Reads record `record` of `file` into `out`. The file must be open with records of exactly
// sizeof(Rec) bytes (kInvalidAccessCode otherwise, kFileNotOpen when it is closed); a record that
// is not whole on disk gives kDiskReadError, as every read of the platform does.
template <typename Rec>
int ReadRecordAt(RecordFile& file, uint32_t record, Rec& out) {
  static_assert(std::is_trivially_copyable_v<Rec>, "layouts are plain bytes");
  if (!file.IsOpen()) return kFileNotOpen;
  if (file.RecordLength() != sizeof(Rec)) return kInvalidAccessCode;
  if (int code = file.Seek(record); code != kOk) return code;
  return file.Read(&out);
}

// Writes `in` as record `record` of `file` (a position past the end extends the file).
template <typename Rec>
int WriteRecordAt(RecordFile& file, uint32_t record, const Rec& in) {
  static_assert(std::is_trivially_copyable_v<Rec>, "layouts are plain bytes");
  if (!file.IsOpen()) return kFileNotOpen;
  if (file.RecordLength() != sizeof(Rec)) return kInvalidAccessCode;
  if (int code = file.Seek(record); code != kOk) return code;
  return file.Write(&in);
}

}  // namespace tb
