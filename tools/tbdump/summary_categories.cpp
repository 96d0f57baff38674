/*
 * Reads a year's category list and joins to it what the registers booked. The reader for the
 * version appends the categories in file order; ReadCategories then sorts them and hands each its
 * tally. `booked` must already hold the year's transactions, so ReadAccounts has to run first.
 */
#include "tools/tbdump/summary_categories.h"

#include <algorithm>
#include <vector>

#include "data/categories.h"
#include "platform/join_path.h"
#include "tools/tbdump/text.h"

namespace tb::dump {

namespace {

CategorySummary Category(int groupNo, int itemNo, std::string_view name, int kind, int accountNo) {
  CategorySummary c;
  c.groupNo = groupNo;
  c.itemNo = itemNo;
  c.name = Display(name);
  c.kind = kind;
  // A group has no linked account, so whatever its record holds there is dropped.
  c.accountNo = itemNo == 0 ? 0 : accountNo;
  return c;
}

// Codes.fil: record 0 counts the records in use, itself included; a record of any kind but a
// group or an item is no category.
void ReadV2(const std::string& dir, std::vector<CategorySummary>& out, Problems& problems) {
  const std::string path = JoinPath(dir, kCodesFileName);
  std::vector<CodeRecV2> records;
  if (!ReadRecords(path, false, records, problems)) return;
  if (records.empty()) {
    problems.Add(path, "has no header record");
    return;
  }
  CodesHeaderV2 header;
  std::memcpy(&header, static_cast<const void*>(&records[0]), sizeof header);
  const size_t end = CountedEnd(path, header.RecordCount, records.size(), problems);
  for (size_t r = 1; r < end; ++r) {
    const CodeRecV2& c = records[r];
    if (c.Kind == kCodeGroup) {
      // Item number 0 is what marks a group from here on, whatever the record's own ItemNo says.
      out.push_back(Category(c.GroupNo, 0, c.Name.View(), c.GroupType, 0));
    } else if (c.Kind == kCodeItem) {
      out.push_back(Category(c.GroupNo, c.ItemNo, c.Name.View(), c.ItemType, c.AccountNo));
    }
  }
}

void ReadV3(const std::string& dir, std::vector<CategorySummary>& out, Problems& problems) {
  std::vector<CategoryRecV3> records;
  ReadRecords(JoinPath(dir, kCategoryFileName), false, records, problems);
  // These records carry no kind of their own: ItemNo 0 makes one a group and selects GroupType.
  for (const CategoryRecV3& c : records) {
    out.push_back(Category(c.GroupNo, c.ItemNo, c.Name.View(),
                           c.ItemNo == 0 ? c.GroupType : c.ItemType, c.AccountNo));
  }
}

void ReadV4(const std::string& dir, std::vector<CategorySummary>& out, Problems& problems) {
  std::vector<CategoryRecV4> records;
  ReadRecords(JoinPath(dir, kCategoryFileName), true, records, problems);
  for (const CategoryRecV4& c : records) {
    out.push_back(Category(c.GroupNo, c.ItemNo, c.Name.View(),
                           c.ItemNo == 0 ? c.GroupType : c.ItemType, c.AccountNo));
  }
}

}  // namespace

void ReadCategories(const std::string& yearDir, YearSummary& year, CategoryTallies booked,
                    Problems& problems) {
  std::vector<CategorySummary>& list = year.categories;
  switch (year.version) {
    case 2:
      ReadV2(yearDir, list, problems);
      break;
    case 3:
      ReadV3(yearDir, list, problems);
      break;
    case 4:
      ReadV4(yearDir, list, problems);
      break;
  }
  // Puts 12:0 before 12:3 and that before 13:0. Being stable, it leaves entries of the same number
  // in file order.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return std::pair(a.groupNo, a.itemNo) < std::pair(b.groupNo, b.itemNo);
  });
  for (CategorySummary& c : list) {
    // Taking the tally out of the map means it is given once: of two entries with the same number
    // the first gets it and the second stays at zero. The map is this function's own copy, so the
    // caller's is unchanged.
    if (auto node = booked.extract({c.groupNo, c.itemNo}); !node.empty()) c.booked = node.mapped();
  }
  // What no category claimed is left, still in order of group and item.
  for (const auto& [key, tally] : booked) {
    year.unlistedCategories.push_back({key.first, key.second, tally});
  }
}

}  // namespace tb::dump
