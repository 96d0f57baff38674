#include "upgrade34/keyed_output.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "upgrade34/conversion_log.h"
#include "upgrade34/keyed_sets.h"
#include "upgrade34/read_exactly.h"

namespace tb {

bool MakeKeyedFile(KeyedFileRec& file, const std::string& name, uint16_t recordLength) {
  MakeFile(Keyed34(), file, name, recordLength);
  if (Keyed34().KeyedOK) return true;
  LogMessage("Cannot create " + name, kLogError);
  return false;
}

void FinishKeyedFile(KeyedFileRec& file) {
  FlushFile(Keyed34(), file);
  CloseFile(Keyed34(), file);
}

bool HasKeyedFileForm(const std::string& path, uint16_t recordLength) {
  ByteFile file;
  uint64_t size = 0;
  if (file.Open(path, FileAccess::kReadOnly) != kOk || file.Size(size) != kOk) return false;
  if (size < recordLength || size % recordLength != 0) return false;
  std::vector<uint8_t> record(recordLength);
  if (ReadExactly(file, record.data(), record.size()) != kOk) return false;
  HeaderRec header;
  std::memcpy(&header, record.data(), sizeof header);
  return header.RecLen == recordLength && header.FreeHead >= -1 && header.FreeCount >= 0 &&
         std::all_of(record.begin() + sizeof header, record.end(),
                     [](uint8_t b) { return b == 0; });
}

}  // namespace tb
