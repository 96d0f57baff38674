/*
 * Reaches the category records by number through nodes of kCacheSlots slots and writes the marked
 * slots to disk on closing. All state is in Run23().categories, whose group tables
 * BuildGroupTables derives from the cached records. CountUse finds its record through those
 * tables, so they must be built once the cache is filled and before counting starts.
 */
#include "upgrade23/category_cache.h"

#include <limits>

#include "data/record_io.h"
#include "tui/io_check.h"
#include "upgrade23/run_state.h"

namespace tb {

void CacheRecord(int32_t record, CategoryRecV3& buffer, bool write) {
  if (record < 0) return;
  std::vector<CategoryCacheNode>& cache = Run23().categories.cache;
  // Record 19 lies in node 2, slot 3: 19 / 8 = 2 and 19 % 8 = 3.
  const size_t node = static_cast<size_t>(record) / kCacheSlots;
  const int slot = record % kCacheSlots;
  if (!write) {
    buffer = node < cache.size() ? cache[node].slots[slot] : CategoryRecV3{};
    return;
  }
  // Nodes added to bridge a gap start with no dirty bits, so closing does not write their
  // untouched slots.
  if (node >= cache.size()) cache.resize(node + 1);
  cache[node].slots[slot] = buffer;
  cache[node].dirty |= static_cast<uint8_t>(1u << slot);
}

void CountUse(CategoryFile& categories, uint8_t groupNo, uint8_t itemNo) {
  const int32_t record = CategoryRecordOf(categories, groupNo, itemNo);
  if (record < 0) return;
  std::vector<CategoryCacheNode>& cache = categories.cache;
  const size_t node = static_cast<size_t>(record) / kCacheSlots;
  const int slot = record % kCacheSlots;
  if (node >= cache.size()) cache.resize(node + 1);
  CategoryRecV3& category = cache[node].slots[slot];
  if (category.UseCount < std::numeric_limits<uint16_t>::max()) ++category.UseCount;
  cache[node].dirty |= static_cast<uint8_t>(1u << slot);
}

void CloseCategoryFile() {
  CategoryFile& categories = Run23().categories;
  if (!categories.open) return;
  // Cleared before the writes, so a second call returns at once even if CheckIO ends the run
  // below.
  categories.open = false;
  int firstFailure = kOk;
  for (size_t node = 0; node < categories.cache.size(); ++node) {
    CategoryCacheNode& n = categories.cache[node];
    for (int slot = 0; slot < kCacheSlots; ++slot) {
      const auto record = static_cast<int64_t>(node) * kCacheSlots + slot;
      if ((n.dirty & (1u << slot)) == 0 || record >= categories.count) continue;
      const int code = WriteRecordAt(categories.file, static_cast<uint32_t>(record), n.slots[slot]);
      // Later slots are still written after a failure, but the first code is the one reported.
      if (firstFailure == kOk) firstFailure = code;
    }
    n.dirty = 0;
  }
  // A failed write is reported by the check after the close, as the file is closed either way.
  if (firstFailure == kOk) {
    firstFailure = categories.file.Seek(static_cast<uint32_t>(categories.count));
    if (firstFailure == kOk) firstFailure = categories.file.Truncate();
    if (firstFailure == kOk) firstFailure = categories.file.Commit();
  }
  const int closed = categories.file.Close();
  categories.cache.clear();
  CheckIO(firstFailure != kOk ? firstFailure : closed, kCategoryFileName);
}

void BuildGroupTables() {
  CategoryFile& categories = Run23().categories;
  categories.groupIndex.fill(0);
  categories.groupRecNo.fill(-1);
  int ordinal = 0;
  int32_t record = 0;
  while (record < categories.count && ordinal < 255) {
    CategoryRecV3 rec;
    CacheRecord(record, rec, false);
    if (rec.ItemNo != 0) {  // not a group where one should be: the file breaks the order
      ++record;
      continue;
    }
    ++ordinal;
    // A group number met twice keeps the later ordinal.
    categories.groupIndex[rec.GroupNo] = static_cast<uint8_t>(ordinal);
    categories.groupRecNo[ordinal] = record;
    // A group at record 0 with 2 items puts the next group at record 3.
    record += rec.ItemCount + 1;
  }
}

int32_t CategoryRecordOf(const CategoryFile& categories, uint8_t groupNo, uint8_t itemNo) {
  const uint8_t ordinal = categories.groupIndex[groupNo];
  if (ordinal == 0) return -1;
  // Item 0 gives the group's own record, and item n the nth record after it.
  const int32_t record = categories.groupRecNo[ordinal] + itemNo;
  return record < categories.count ? record : -1;
}

}  // namespace tb
