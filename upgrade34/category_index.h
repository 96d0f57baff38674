// The category set of a fiscal-year directory: Category.Fil opened through its index
// Category.Idx (built when it is missing), and the lookup of a category by group and item number.
//
// A key is two characters: the code GroupOrder[GroupNo] (the GroupOrdinal of the group's own
// record, 0 for a group without one), then the code ItemNo. Groups sort in file order, each group
// record ahead of its items, the items by number.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/categories.h"
#include "isam/keyed_file.h"

namespace tb {

constexpr std::string_view kCategoryIndexWorkName = "CatIndex.New";

struct CategoryIndexState {
  std::array<uint8_t, 256> GroupOrder{};  // by group number
  // What FindCategory answered since the set was opened, so that the registers of a directory
  // look each category up in the index only once; by group * 256 + item: 0 when not asked, -1
  // when the key is not in the index, else 1 + the place of the record read in `records`.
  std::vector<int32_t> answer;
  std::vector<CategoryRecV4> records;  // in the order they were first asked for
};

CategoryIndexState& CategoryIndex34();

// OpenFile of `fileName`; when the file cannot be opened, shows "Cannot open " + the name in the
// message area, logs the same line, closes the conversion log and stops the program with exit
// code 0.
void OpenOrStop(KeyedFileRec& handle, std::string_view fileName, uint16_t recordLength);

// The key of a category record under the current GroupOrder.
std::string CategoryKey(uint8_t groupNo, uint8_t itemNo);

// Opens Category.Fil (stopping the program with "Cannot open Category.Fil" when it cannot) and
// Category.Idx of the current directory, building the index first when it cannot be opened, and
// fills GroupOrder from the group records the index reaches.
void OpenCategorySet();
// Makes Category.Idx from the records of the open Category.Fil: every record in use gets its key;
// of two records with the same key only the first is indexed. The index is written under a work
// name and takes its name only when it is complete and durable, so an interrupted run never
// leaves a partial Category.Idx behind for the next run to trust.
void BuildCategoryIndex();
// GroupOrder from the group records (key item code 0) reached through the index, in key order.
void RebuildGroupOrder();
// Looks (groupNo, itemNo) up through the index; on success reads the record into `record` and
// returns true. A key that is not in the index gives false and leaves `record` alone.
bool FindCategory(uint8_t groupNo, uint8_t itemNo, CategoryRecV4& record);
// CloseFile of Category.Fil, then CloseIndex of Category.Idx.
void CloseCategorySet();

}  // namespace tb
