// The files of one directory as the check reads them: found in any case of letters, named in
// the report as the user named the directory, read whole and cut into records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/tbdump/check_report.h"

namespace tb::dump {

struct CheckPlace {
  std::string dir;    // on disk
  std::string shown;  // in the report
  CheckReport& report;
};

struct FoundFile {
  std::string path;   // on disk
  std::string shown;  // in the report
};

// The file `name` of the place; a missing file is reported when it is `required`.
std::optional<FoundFile> FindFile(const CheckPlace& at, const std::string& name, bool required);

// The whole file; reported under `file.shown` when it cannot be read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const FoundFile& file, CheckReport& report);

// Reports a file of `size` bytes that is no whole number of `recLen`-byte records.
void CheckWholeRecords(const std::string& shown, uint64_t size, uint32_t recLen,
                       CheckReport& report);

// A file without a keyed header: its bytes in records of `recLen`.
struct PlainContents {
  std::string name;
  std::vector<uint8_t> bytes;
  uint32_t recLen = 0;

  size_t Count() const { return bytes.size() / recLen; }
  const uint8_t* Record(size_t recNo) const { return bytes.data() + recNo * recLen; }
};

// The file `name` of the place, its size checked for whole records.
std::optional<PlainContents> LoadPlain(const CheckPlace& at, const std::string& name,
                                       uint32_t recLen, bool required);

}  // namespace tb::dump
