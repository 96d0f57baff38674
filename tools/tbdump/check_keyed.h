// A version-4 keyed file read whole for the check: its header, its record length and its free
// chain verified (the format: isam/keyed_format.h), then its records kept for the checks of
// what they hold.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "isam/keyed_format.h"
#include "tools/tbdump/check_file.h"

namespace tb::dump {

struct KeyedContents {
  std::string name;  // as the report names the file
  HeaderRec header;
  std::vector<std::vector<uint8_t>> records;  // records[0] is the header
  std::vector<bool> isFree;                   // by record number: on the free chain

  size_t Count() const { return records.size(); }
  // A record that the application uses: not the header, not free, Status 0.
  bool InUse(int64_t recNo) const {
    return recNo >= 1 && recNo < static_cast<int64_t>(Count()) && !isFree[recNo] &&
           FreeLinkOf(records[recNo]) == 0;
  }
  template <typename Rec>
  Rec As(size_t recNo) const {
    static_assert(sizeof(Rec) <= MaxDataRecSize);
    Rec rec{};
    std::memcpy(&rec, records[recNo].data(), std::min(sizeof(Rec), records[recNo].size()));
    return rec;
  }
};

enum class KeyedKind { kData, kIndex };

// Reads keyed file `file` with records of `recLen` bytes and reports what is wrong with its
// container. Nothing when the file cannot be read or has no usable header (that is reported
// too); otherwise the records, whatever else was found.
std::optional<KeyedContents> LoadKeyed(const FoundFile& file, uint32_t recLen, KeyedKind kind,
                                       CheckReport& report);

}  // namespace tb::dump
