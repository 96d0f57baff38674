#include "upgrade34/file_replacement.h"

#include <vector>

#include "isam/keyed_file.h"
#include "platform/files.h"
#include "upgrade34/conversion_log.h"

namespace tb {

bool IsConvertedKeyedFile(std::string_view name, uint16_t recLen) {
  RecordFile file;
  if (file.Open(name, recLen, FileAccess::kReadOnly) != kOk) return false;
  uint64_t bytes = 0;
  if (file.ByteSize(bytes) != kOk || bytes == 0 || bytes % recLen != 0) return false;
  std::vector<uint8_t> record(recLen);
  if (file.Read(record.data()) != kOk) return false;
  HeaderRec header;
  std::copy_n(record.begin(), sizeof header, reinterpret_cast<uint8_t*>(&header));
  const int64_t records = static_cast<int64_t>(bytes / recLen);
  const bool chainFits = header.FreeCount == 0
                             ? header.FreeHead == kNoFreeRecord
                             : header.FreeCount > 0 && header.FreeCount < records &&
                                   header.FreeHead >= 1 && header.FreeHead < records;
  if (!chainFits || header.RootPage != 0 || header.RecLen != recLen) return false;
  for (size_t i = sizeof header; i < record.size(); ++i) {
    if (record[i] != 0) return false;
  }
  return true;
}

bool ReplaceWithWorkFile(std::string_view work, std::string_view target,
                         std::string_view shownName) {
  const int code = ReplaceFile(work, target);
  CheckLogIo(code, shownName);
  return code == kOk;
}

}  // namespace tb
