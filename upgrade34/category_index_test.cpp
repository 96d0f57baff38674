/*
 * Checks the category index against small version 4 files written straight to the test directory.
 * One test builds a missing index and walks it key by key, one opens an existing index that no
 * longer matches its file, and one lets the category file be missing. Lookups go through
 * FindCategory, while IndexWalk reads the index itself, so a wrong key shows up even where a
 * lookup would still succeed. The index handle is shared, so the walk needs an open set and moves
 * its position.
 */
#include "upgrade34/category_index.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "isam/index_file.h"
#include "platform/program_stop.h"
#include "platform/testing/test_backend.h"
#include "tui/file_tests.h"
#include "upgrade34/keyed_sets.h"
#include "upgrade34/upgrade34_test_support.h"

namespace tb {
namespace {

CategoryRecV4 GroupV4(uint8_t groupNo, uint8_t ordinal, uint8_t groupType = 0) {
  CategoryRecV4 rec;
  rec.GroupNo = groupNo;
  rec.GroupOrdinal = ordinal;
  rec.GroupType = groupType;
  rec.Name.Assign("Group " + std::to_string(groupNo));
  return rec;
}

// A status other than 0 marks the record as not in use, which keeps it out of the index.
CategoryRecV4 ItemV4(uint8_t groupNo, uint8_t itemNo, int32_t status = 0) {
  CategoryRecV4 rec;
  rec.Status = status;
  rec.GroupNo = groupNo;
  rec.ItemNo = itemNo;
  rec.Name.Assign("Item " + std::to_string(itemNo));
  return rec;
}

class CategoryIndexTest : public Upgrade34Test {
 protected:
  void WriteCategoryFile(const std::vector<CategoryRecV4>& records) {
    std::vector<std::string> bytes;
    for (const CategoryRecV4& rec : records) bytes.push_back(BytesOf(rec));
    WriteFileBytes(Path("Category.Fil"), KeyedFileBytes(kCategoryRecLen, bytes));
  }

  // Every (key, data reference) of the open category index, in key order.
  std::vector<std::pair<std::string, int32_t>> IndexWalk() {
    KeyedFileSet& set = Sets34().CategorySet;
    RewindIndex(set.IndexHandle);
    std::vector<std::pair<std::string, int32_t>> walk;
    int32_t ref = 0;
    std::string key;
    for (NextKey(Keyed34(), set.IndexHandle, ref, key); Keyed34().KeyedOK;
         NextKey(Keyed34(), set.IndexHandle, ref, key)) {
      walk.emplace_back(key, ref);
    }
    return walk;
  }
};

// Builds the string from two characters and not from a literal, since a key may contain the
// character 0, which would end a C string.
std::string Key(int a, int b) { return {static_cast<char>(a), static_cast<char>(b)}; }

TEST_F(CategoryIndexTest, BuildsTheMissingIndexInKeyOrder) {
  // Records 1..8: group 1 (ordinal 1) with items 2 and 1, group 5 (ordinal 2) with item 1, an item
  // of group 9 that has no group record, a deleted item, and a second (1, 1) left out.
  WriteCategoryFile({GroupV4(1, 1), ItemV4(1, 2), ItemV4(1, 1), GroupV4(5, 2), ItemV4(5, 1),
                     ItemV4(9, 3), ItemV4(5, 2, -1), ItemV4(1, 1)});
  OpenCategorySet();

  // Six of the eight records are indexed: 7 is deleted and 8 repeats the key of 3. The item of
  // group 9 sorts first, because a group without a record has order 0. Group 5 appears as 2, its
  // ordinal.
  EXPECT_EQ(IndexWalk(), (std::vector<std::pair<std::string, int32_t>>{{Key(0, 3), 6},
                                                                       {Key(1, 0), 1},
                                                                       {Key(1, 1), 3},
                                                                       {Key(1, 2), 2},
                                                                       {Key(2, 0), 4},
                                                                       {Key(2, 1), 5}}));
  EXPECT_EQ(CategoryIndex34().GroupOrder[1], 1);
  EXPECT_EQ(CategoryIndex34().GroupOrder[5], 2);
  EXPECT_EQ(CategoryIndex34().GroupOrder[9], 0);
  EXPECT_NE(ScreenRow(23).find("Creating Index file: Category.Idx"), std::string::npos);
  EXPECT_NE(ScreenRow(24).find("* Please Wait *"), std::string::npos);

  CategoryRecV4 found;
  ASSERT_TRUE(FindCategory(5, 1, found));
  EXPECT_EQ(found.Name.Str(), "Item 1");
  EXPECT_EQ(found.GroupNo, 5);
  // The unusual number 77 would be overwritten if a failed lookup touched the record.
  CategoryRecV4 untouched = GroupV4(77, 77);
  EXPECT_FALSE(FindCategory(5, 2, untouched));  // only the deleted record has that key
  EXPECT_EQ(untouched.GroupNo, 77);
  // Group 3 has order 0, so the key searched for is (0, 0). The index holds (0, 3) but not that
  // one.
  EXPECT_FALSE(FindCategory(3, 0, untouched));
  CloseCategorySet();

  EXPECT_TRUE(FileExists("Category.Idx"));
  EXPECT_FALSE(FileExists(kCategoryIndexWorkName));
  EXPECT_EQ(ReadFileBytes(Path("Category.Idx")).size() % 115, 0u);  // pages of key length 2
}

TEST_F(CategoryIndexTest, UsesAnExistingIndexAsItIs) {
  WriteCategoryFile({GroupV4(1, 1), ItemV4(1, 1), GroupV4(5, 2), ItemV4(5, 1)});
  OpenCategorySet();
  CloseCategorySet();
  const std::string index = ReadFileBytes(Path("Category.Idx"));

  // A group added to the file later is not in the index: its group number gets no ordinal, and
  // its records are not found.
  WriteCategoryFile({GroupV4(1, 1), ItemV4(1, 1), GroupV4(5, 2), ItemV4(5, 1), GroupV4(7, 3)});
  // Starts with a new screen, so that the message of the first open cannot be found in the row
  // checked below.
  StartTestPlatform();
  OpenCategorySet();
  EXPECT_EQ(ScreenRow(23).find("Creating Index file"), std::string::npos);
  EXPECT_EQ(CategoryIndex34().GroupOrder[5], 2);
  EXPECT_EQ(CategoryIndex34().GroupOrder[7], 0);
  CategoryRecV4 found;
  EXPECT_TRUE(FindCategory(1, 1, found));
  // Without an ordinal the key for group 7 is (0, 0), which the old index lacks.
  EXPECT_FALSE(FindCategory(7, 0, found));
  CloseCategorySet();
  // The same bytes prove that the index was neither rebuilt nor extended.
  EXPECT_EQ(ReadFileBytes(Path("Category.Idx")), index);
}

TEST_F(CategoryIndexTest, MissingCategoryFileStopsTheRunWithItsName) {
  try {
    OpenCategorySet();
    FAIL() << "the run went on";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitCode, 0);
  }
  EXPECT_FALSE(Run34().conversionLog.IsOpen());
  std::vector<std::string> expected = ErrorLines("Cannot open Category.Fil");
  EXPECT_EQ(LogLines(), expected);
  // The message is 24 characters long; the rest of the row is not compared.
  EXPECT_EQ(ScreenRow(23).substr(0, 24), "Cannot open Category.Fil");
}

}  // namespace
}  // namespace tb
