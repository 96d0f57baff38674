// Reading whole data files for the summary: every record of a file of one layout, with what is
// wrong with the file named in the summary's problems.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "data/real6.h"

namespace tb::dump {

// Where the problems of the files read go, each line naming its file.
class Problems {
 public:
  explicit Problems(std::vector<std::string>& lines) : lines_(lines) {}
  void Add(const std::string& path, const std::string& what) {
    lines_.push_back(path + ": " + what);
  }

 private:
  std::vector<std::string>& lines_;
};

bool FileExists(const std::string& path);
bool IsDirectory(const std::string& path);

// Reads every whole record of `recordLength` bytes of `path` into `bytes`. A file that cannot be
// opened or read, or that ends in part of a record, is a problem; false when it cannot be read
// at all. `keyed`: record 0 is a keyed-file header (not returned), whose record length must be
// `recordLength`, and records whose status is not 0 are free and left out.
bool ReadRecordBytes(const std::string& path, uint32_t recordLength, bool keyed,
                     std::vector<std::vector<uint8_t>>& records, Problems& problems);

template <typename Rec>
bool ReadRecords(const std::string& path, bool keyed, std::vector<Rec>& out, Problems& problems) {
  static_assert(std::is_trivially_copyable_v<Rec>);
  std::vector<std::vector<uint8_t>> records;
  const bool read = ReadRecordBytes(path, sizeof(Rec), keyed, records, problems);
  out.resize(records.size());
  for (size_t i = 0; i < records.size(); ++i) std::memcpy(&out[i], records[i].data(), sizeof(Rec));
  return read;
}

// The end of the records a version-2 header counts (`count`, the header included) in a file of
// `records`: a count beyond the file is a problem, and the file's end is taken; a count below
// zero is a problem too, and names no records.
size_t CountedEnd(const std::string& path, int64_t count, size_t records, Problems& problems);

// The amount in cents: the nearest whole number of cents, as the package rounds what it shows.
int64_t Cents(const Real6& amount);

}  // namespace tb::dump
