// Walking the records of a file for a view.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tools/tbdump/dump_core.h"
#include "tools/tbdump/keyed.h"

namespace tb::dump {

// Calls show(n, record) for each record n from `first` to `end` - 1 that can be read; a record
// that cannot is a problem and ends the walk.
template <typename Rec, typename Show>
void EachRecord(View& view, uint32_t first, uint32_t end, Show show) {
  Rec record;
  for (uint32_t n = first; n < end; ++n) {
    if (!view.source.Read(n, record)) {
      view.report.Problem("record " + std::to_string(n) + " cannot be read");
      return;
    }
    show(n, record);
  }
}

// The data records of a keyed file (1 on): free records show as "free" with their link.
template <typename Rec, typename Show>
void EachKeyedRecord(View& view, const std::vector<bool>& isFree, Table& table, Show show) {
  EachRecord<Rec>(view, 1, view.source.Records(), [&](uint32_t n, const Rec& record) {
    if (n < isFree.size() && isFree[n]) {
      int32_t next;
      std::memcpy(&next, &record, 4);
      table.Row({std::to_string(n), "free, next " + std::to_string(next)});
    } else {
      show(n, record);
    }
  });
}

// A trailing partial record is a problem of every file.
inline void CheckTail(View& view) {
  const uint64_t tail = view.source.TailBytes();
  if (tail == 0) return;
  if (view.source.Records() == 0) {
    view.report.Problem("the file holds " + std::to_string(tail) +
                        " bytes, less than one record of " +
                        std::to_string(view.source.RecordLength()));
  } else {
    view.report.Problem("the file ends in a partial record: " + std::to_string(tail) +
                        " bytes after record " + std::to_string(view.source.Records() - 1));
  }
}

inline std::string Num(int64_t value) { return std::to_string(value); }
// "12:3", the category of a transaction.
inline std::string Category(uint8_t group, uint8_t item) {
  return std::to_string(group) + ":" + std::to_string(item);
}

}  // namespace tb::dump
