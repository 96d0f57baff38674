/*
 * Decides whether a file already has the version-4 keyed form, and swaps a finished work file in
 * for its target, turning a failed swap into a log entry and false.
 */
#include "upgrade34/file_replacement.h"

#include <vector>

#include "isam/keyed_format.h"
#include "platform/files.h"
#include "upgrade34/conversion_log.h"

namespace tb {

bool IsConvertedKeyedFile(std::string_view name, uint16_t recLen) {
  RecordFile file;
  if (file.Open(name, recLen, FileAccess::kReadOnly) != kOk) return false;
  uint64_t bytes = 0;
  // An empty file has no record 0 to read; 103 bytes with a recLen of 51 leave 1 over and fail
  // too.
  if (file.ByteSize(bytes) != kOk || bytes == 0 || bytes % recLen != 0) return false;
  std::vector<uint8_t> record(recLen);
  if (file.Read(record.data()) != kOk) return false;
  const KeyedHeaderCheck check = CheckKeyedHeader(record, bytes, recLen);
  return check.fault == KeyedHeaderFault::kNone && check.header.RootPage == 0;
}

bool ReplaceWithWorkFile(std::string_view work, std::string_view target,
                         std::string_view shownName) {
  const int code = ReplaceFile(work, target);
  CheckLogIo(code, shownName);
  return code == kOk;
}

}  // namespace tb
