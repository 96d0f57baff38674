// Category.Fil while upgrade23 builds and counts it: its records held in memory, 8 to a node,
// each changed record written back once when the file is closed; the group tables that find a
// transaction's category record; the summary totals and the open version-3 Summary.Fil.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/categories.h"
#include "platform/files.h"

namespace tb {

inline constexpr int kCacheSlots = 8;

struct CategoryCacheNode {
  uint8_t dirty = 0;  // bit k: slot k changed since it was last written
  std::array<CategoryRecV3, kCacheSlots> slots{};
};

struct CategoryFile {
  RecordFile file;  // Category.Fil, 32-byte records
  bool open = false;
  // Records of Category.Fil; while ConvertCodesAndSummary runs, the next record it writes.
  int32_t count = 0;
  std::vector<CategoryCacheNode> cache;  // node n holds records 8n to 8n + 7
  // By group number: the group's ordinal (1 for the file's first group), 0 for none.
  std::array<uint8_t, 256> groupIndex{};
  // By ordinal (1 to 255): the record number of that group's own record, -1 for none.
  std::array<int32_t, 256> groupRecNo{};
  std::array<SummaryRecV3, 3> totals{};  // Summary.Tot records 0, 1, 2
  RecordFile summary;                    // Summary.Fil, open from CountCategoryUse to the end
};

// Reads record `record` from the cache into `buffer`, or (write) puts `buffer` there and marks it
// changed, adding nodes until the record has a slot. A record past the last node reads as zeros.
void CacheRecord(int32_t record, CategoryRecV3& buffer, bool write);
// One more use on the category record of a transaction's group and item, when it has one, as
// reading it with CacheRecord, counting it up and writing it back does: a count at the field's
// largest value stays there rather than wrap to 0.
void CountUse(CategoryFile& categories, uint8_t groupNo, uint8_t itemNo);
// When the file is open: writes every changed record below the count, cuts the file after the
// count, makes it durable, closes it and drops the cache.
void CloseCategoryFile();
// The group tables from the records in the cache: walks from record 0, a group record and its
// items at a time, never past the count and never beyond 255 groups.
void BuildGroupTables();
// The category record of a transaction's group and item, or -1 when it has none.
int32_t CategoryRecordOf(const CategoryFile& categories, uint8_t groupNo, uint8_t itemNo);

}  // namespace tb
