/*
 * Drives an index through AddKey, FindKey, NextKey and the open, flush and close calls, then
 * checks what the caller sees, what the file holds and what a stop reports. File bytes are
 * compared with pages built by hand, and only after a flush or close, since until then changed
 * pages may exist only in the page stack. Other tests compare an index with standard containers,
 * or count file operations to watch the stack at work. Failure tests inject disk errors or damaged
 * files and compare the status and the report with the expected ones.
 */
#include "isam/index_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "isam/keyed_status.h"
#include "isam/keyed_test_support.h"
#include "isam/page_stack.h"

namespace tb {
namespace {

using test::HeaderBytes;
using test::Le32;

// Members follow the slot order on disk (data reference, subtree page, key), and the tests rely on
// that order in braced lists such as {101, 0, "01"}.
struct Item {
  int32_t dataRef;
  int32_t child;
  std::string key;
};

// A page on disk, laid out by hand: count, LeftChild, then slots of IndexItemSize bytes.
std::string PageBytes(int keyLen, int32_t leftChild, const std::vector<Item>& items,
                      int count = -1) {
  // A negative count stands for the real number of items; any other is stored as given, so a page
  // can claim 11 items while holding one.
  std::string bytes(1, static_cast<char>(count < 0 ? items.size() : count));
  bytes += Le32(leftChild);
  for (const Item& item : items) {
    std::string slot = Le32(item.dataRef) + Le32(item.child);
    slot += static_cast<char>(item.key.size());
    slot += item.key;
    slot.resize(static_cast<size_t>(IndexItemSize(keyLen)), '\0');
    bytes += slot;
  }
  // Unused slots are zero, as CompactPage leaves them. For key length 2 a slot is 4 + 4 + 1 + 2 =
  // 11 bytes and a page 1 + 4 + 10 * 11 = 115, the record length expected in the header.
  bytes.resize(static_cast<size_t>(IndexRecLen(keyLen)), '\0');
  return bytes;
}

class IndexFileTest : public test::KeyedTest {
 protected:
  bool Add(KeyIndexRec& index, const std::string& key, int32_t ref) {
    std::string k = key;
    AddKey(layer, index, ref, k);
    return layer.KeyedOK;
  }
  // FindKey: whether found, the data reference and key it left.
  std::tuple<bool, int32_t, std::string> Find(KeyIndexRec& index, const std::string& key) {
    // No test stores -7, so seeing it afterwards proves that the call left the data reference
    // alone.
    int32_t ref = -7;
    std::string k = key;
    FindKey(layer, index, ref, k);
    return {layer.KeyedOK, ref, k};
  }
  std::tuple<bool, int32_t, std::string> Next(KeyIndexRec& index) {
    int32_t ref = -7;
    std::string k = "unchanged";
    NextKey(layer, index, ref, k);
    return {layer.KeyedOK, ref, k};
  }
  // Rewinds first, so the result covers the whole index whatever the position was, and ends at the
  // first NextKey that has no item to give.
  std::vector<std::pair<std::string, int32_t>> Walk(KeyIndexRec& index) {
    std::vector<std::pair<std::string, int32_t>> items;
    RewindIndex(index);
    for (auto [ok, ref, key] = Next(index); ok; std::tie(ok, ref, key) = Next(index)) {
      items.emplace_back(key, ref);
    }
    return items;
  }

  // A member of the derived fixture, so it is destroyed before the base's layer, whose stack its
  // destructor must still reach when a test stops with the index open.
  KeyIndexRec index;
};

// The leading zero makes byte order equal number order: "05" sorts before "10", where "5" would
// not. The buffer holds two digits and the terminator, so n must lie between 0 and 99.
std::string TwoDigits(int n) {
  char text[3];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// Ten items fill page 1, so the eleventh key forces the first split: the lower five stay in page
// 1, the upper five move to new page 2, and the sixth rises into page 3, the new root.
TEST_F(IndexFileTest, EleventhKeySplitsThePageIntoTwoHalvesUnderANewRoot) {
  MakeIndex(layer, index, "Category.Idx", 2, false);
  std::vector<Item> keys;
  for (int k = 1; k <= 11; ++k) keys.push_back({100 + k, 0, TwoDigits(k)});
  for (int k = 0; k < 10; ++k) ASSERT_TRUE(Add(index, keys[k].key, keys[k].dataRef));
  FlushIndex(layer, index);
  EXPECT_EQ(FileBytes("Category.Idx"),
            HeaderBytes(-1, 0, 1, 115) +
                PageBytes(2, 0, std::vector<Item>(keys.begin(), keys.begin() + 10)));

  ASSERT_TRUE(Add(index, keys[10].key, keys[10].dataRef));
  CloseIndex(layer, index);
  // Key 06 is the middle of 01 to 11. It keeps its data reference 106 and gets page 2 (07 to 11)
  // as its subtree, while page 1 hangs on the new root's LeftChild.
  Item middle = keys[5];
  middle.child = 2;
  EXPECT_EQ(FileBytes("Category.Idx"),
            HeaderBytes(-1, 0, 3, 115) +
                PageBytes(2, 0, std::vector<Item>(keys.begin(), keys.begin() + 5)) +
                PageBytes(2, 0, std::vector<Item>(keys.begin() + 6, keys.end())) +
                PageBytes(2, 1, {middle}));
}

TEST_F(IndexFileTest, SplitsPlaceTheNewItemByItsPosition) {
  // Ten keys fill page 1; the eleventh falls below, at or above the middle of it.
  const std::vector<int> full = {10, 20, 30, 40, 50, 60, 70, 80, 90, 98};
  // The halves expected after the split and the key that rises between them. Adding 45 makes the
  // old item 50 the middle; 55 is itself the middle and goes into neither half; 65 leaves 60 as
  // the middle.
  struct Case {
    int key;
    std::vector<int> left, right;
    int middle;
  };
  const Case cases[] = {
      {5, {5, 10, 20, 30, 40}, {60, 70, 80, 90, 98}, 50},
      {45, {10, 20, 30, 40, 45}, {60, 70, 80, 90, 98}, 50},
      {55, {10, 20, 30, 40, 50}, {60, 70, 80, 90, 98}, 55},
      {65, {10, 20, 30, 40, 50}, {65, 70, 80, 90, 98}, 60},
      {95, {10, 20, 30, 40, 50}, {70, 80, 90, 95, 98}, 60},
  };
  auto page = [](int32_t leftChild, const std::vector<int>& keys) {
    std::vector<Item> items;
    for (int k : keys) items.push_back({k, 0, TwoDigits(k)});
    return PageBytes(2, leftChild, items);
  };
  for (const Case& c : cases) {
    MakeIndex(layer, index, "Split.Idx", 2, false);
    for (int k : full) Add(index, TwoDigits(k), k);
    Add(index, TwoDigits(c.key), c.key);
    CloseIndex(layer, index);
    EXPECT_EQ(FileBytes("Split.Idx"), HeaderBytes(-1, 0, 3, 115) + page(0, c.left) +
                                          page(0, c.right) +
                                          PageBytes(2, 1, {{c.middle, 2, TwoDigits(c.middle)}}))
        << c.key;
  }
}

TEST_F(IndexFileTest, EmptyIndexHasNoKeys) {
  MakeIndex(layer, index, "Empty.Idx", 5, false);
  EXPECT_FALSE(std::get<0>(Find(index, "abc")));
  EXPECT_FALSE(std::get<0>(Next(index)));
  RewindIndex(index);
  EXPECT_EQ(Next(index), std::make_tuple(false, -7, std::string("unchanged")));
}

TEST_F(IndexFileTest, LookupsAndTheWalkWithoutDuplicates) {
  MakeIndex(layer, index, "Words.Idx", 4, false);
  for (const char* key : {"pear", "fig", "kiwi", "apple", "plum"}) {
    ASSERT_TRUE(Add(index, key, key[0]));
  }
  // Keys are cut to the key length in the caller's variable.
  std::string longKey = "applesauce";
  // The cut gives "appl", which "apple" already occupies at key length 4, so the add is refused.
  AddKey(layer, index, 99, longKey);
  EXPECT_FALSE(layer.KeyedOK);
  EXPECT_EQ(longKey, "appl");

  EXPECT_EQ(Find(index, "kiwi"), std::make_tuple(true, int32_t{'k'}, std::string("kiwi")));
  EXPECT_EQ(Next(index), std::make_tuple(true, int32_t{'p'}, std::string("pear")));
  // Between two keys: not found, and the next key is the greater one.
  EXPECT_EQ(Find(index, "grape"), std::make_tuple(false, -7, std::string("grap")));
  EXPECT_EQ(Next(index), std::make_tuple(true, int32_t{'k'}, std::string("kiwi")));
  // A prefix of a key sorts before it.
  EXPECT_FALSE(std::get<0>(Find(index, "pl")));
  EXPECT_EQ(std::get<2>(Next(index)), "plum");
  // After the last key: false, key unchanged, then the walk starts again.
  EXPECT_EQ(Next(index), std::make_tuple(false, -7, std::string("unchanged")));
  EXPECT_EQ(std::get<2>(Next(index)), "appl");
}

TEST_F(IndexFileTest, AddingAKeyThatIsThereChangesNothing) {
  MakeIndex(layer, index, "Once.Idx", 3, false);
  for (int k = 0; k < 40; ++k) Add(index, TwoDigits(k), k + 1);
  CloseIndex(layer, index);
  const std::string once = FileBytes("Once.Idx");
  OpenIndex(layer, index, "Once.Idx", 3, false);
  // The refused adds carry other data references, such as 503 for "03" in place of 4, so a silent
  // overwrite would show in the bytes compared below.
  for (int k = 0; k < 40; k += 3) EXPECT_FALSE(Add(index, TwoDigits(k), 500 + k));
  CloseIndex(layer, index);
  EXPECT_EQ(FileBytes("Once.Idx"), once);
}

TEST_F(IndexFileTest, DuplicatesAreOrderedByDataReference) {
  MakeIndex(layer, index, "Dup.Idx", 2, true);
  // Added out of order on purpose: with duplicates the reference is part of the sort order, so 30,
  // 10, 20 must come back as 10, 20, 30.
  for (int32_t ref : {30, 10, 20}) ASSERT_TRUE(Add(index, "bb", ref));
  ASSERT_TRUE(Add(index, "aa", 5));
  ASSERT_TRUE(Add(index, "cc", 1));
  EXPECT_FALSE(Add(index, "bb", 20));
  EXPECT_EQ(Find(index, "bb"), std::make_tuple(true, 10, std::string("bb")));
  EXPECT_EQ(Next(index), std::make_tuple(true, 20, std::string("bb")));
  // Not found: the key and reference already hold the next item.
  EXPECT_EQ(Find(index, "ba"), std::make_tuple(false, 10, std::string("bb")));
  EXPECT_EQ(Next(index), std::make_tuple(true, 20, std::string("bb")));
  const std::vector<std::pair<std::string, int32_t>> all = {
      {"aa", 5}, {"bb", 10}, {"bb", 20}, {"bb", 30}, {"cc", 1}};
  EXPECT_EQ(Walk(index), all);
}

TEST_F(IndexFileTest, PageStackHitsCostNoIoAndAnEvictionWritesOnlyItsPage) {
  MakeIndex(layer, index, "Pages.Idx", 10, false);
  char key[12];
  for (int k = 0; k < 120; ++k) {
    std::snprintf(key, sizeof key, "%010d", k);
    Add(index, key, k + 1);
  }
  FlushIndex(layer, index);
  ASSERT_GE(FileRecCount(index.Pages), 13);
  auto ops = [last = FileOperationCount()]() mutable {
    const uint64_t now = FileOperationCount(), spent = now - last;
    last = now;
    return spent;
  };
  ops();
  const int first = FetchPage(layer, index, 1);
  EXPECT_EQ(ops(), 2u);  // seek and read
  EXPECT_EQ(FetchPage(layer, index, 1), first);
  EXPECT_EQ(ops(), 0u);
  layer.PageStack[first].Image.Items[0].DataRef = 777;
  MarkPageUpdated(layer, first);
  // Nine pages at a seek and a read each cost 18 operations; together with page 1 they fill the
  // stack.
  for (int32_t page = 2; page <= 10; ++page) FetchPage(layer, index, page);
  EXPECT_EQ(ops(), 18u);
  // Page 1 is now the least recently used: it is written back, nothing else is.
  FetchPage(layer, index, 11);
  // A seek and a write for page 1, then a seek and a read for page 11. Page 12 then replaces an
  // unchanged page and costs only its own seek and read.
  EXPECT_EQ(ops(), 4u);
  FetchPage(layer, index, 12);
  EXPECT_EQ(ops(), 2u);
  const int32_t writtenBack = layer.PageStack[FetchPage(layer, index, 1)].Image.Items[0].DataRef;
  EXPECT_EQ(writtenBack, 777);
  int32_t ref = 0;
  std::string found = "0000000050";
  FindKey(layer, index, ref, found);
  ops();
  FindKey(layer, index, ref, found);
  EXPECT_EQ(ops(), 0u);  // its path is in the stack now
  EXPECT_TRUE(layer.KeyedOK);
}

// Thousands of random insertions and lookups in two indexes that share the page stack (so pages
// are evicted all the time), checked against the standard containers.
TEST_F(IndexFileTest, RandomInsertsAndLookupsMatchTheStandardContainers) {
  std::mt19937 random(20240229);
  KeyIndexRec dups;  // key length 2 from a small alphabet: many duplicates
  MakeIndex(layer, index, "Unique.Idx", 10, false);
  MakeIndex(layer, dups, "Dups.Idx", 2, true);
  std::map<std::string, int32_t> unique;
  std::multimap<std::string, int32_t> multi;
  std::vector<std::pair<std::string, int32_t>> uniqueInserts;
  // Letters run from 'a' to `top` inclusive, so 'f' gives 36 keys of length 2. The lookups go up
  // to 'g', and keys containing it are never in the index.
  auto randomKey = [&](int length, char top) {
    std::string key;
    for (int i = 0; i < length; ++i) key += static_cast<char>('a' + random() % (top - 'a' + 1));
    return key;
  };
  // lower_bound is the first key not below `key`: the item itself when it is there, otherwise the
  // one NextKey must give after the failed lookup.
  auto expectFindUnique = [&](const std::string& key) {
    const auto [found, ref, left] = Find(index, key);
    const auto at = unique.lower_bound(key);
    ASSERT_EQ(found, at != unique.end() && at->first == key) << key;
    if (found) {
      EXPECT_EQ(ref, at->second);
      return;
    }
    const auto [more, nextRef, nextKey] = Next(index);
    ASSERT_EQ(more, at != unique.end()) << key;
    if (more) {
      EXPECT_EQ(nextKey, at->first);
    }
  };
  // The multimap keeps equal keys in insertion order, so the smallest reference, where FindKey
  // must land, has to be searched for.
  auto expectFindDup = [&](const std::string& key) {
    const auto [found, ref, left] = Find(dups, key);
    auto [from, to] = multi.equal_range(key);
    ASSERT_EQ(found, from != to) << key;
    if (found) {
      int32_t smallest = from->second;
      for (auto it = from; it != to; ++it) smallest = std::min(smallest, it->second);
      EXPECT_EQ(ref, smallest);
    }
  };
  for (int step = 0; step < 6000; ++step) {
    const std::string key = randomKey(1 + random() % 10, 'z');
    const int32_t ref = 1 + static_cast<int32_t>(random() % 100000);
    const bool isNew = unique.emplace(key, ref).second;
    ASSERT_EQ(Add(index, key, ref), isNew) << key;
    if (isNew) uniqueInserts.emplace_back(key, ref);

    const std::string dupKey = randomKey(2, 'f');
    const int32_t dupRef = 1 + static_cast<int32_t>(random() % 300);
    auto [from, to] = multi.equal_range(dupKey);
    // The multimap would accept a repeated pair but the index refuses it, so the pair enters the
    // multimap only when no equal key has this reference.
    const bool dupNew = std::none_of(from, to, [&](const auto& e) { return e.second == dupRef; });
    if (dupNew) multi.emplace(dupKey, dupRef);
    ASSERT_EQ(Add(dups, dupKey, dupRef), dupNew);

    if (step % 3 == 0) {
      expectFindUnique(randomKey(1 + random() % 10, 'z'));
      expectFindUnique(std::next(unique.begin(), random() % unique.size())->first);
      expectFindDup(randomKey(2, 'g'));
    }
  }
  std::vector<std::pair<std::string, int32_t>> uniqueSorted(unique.begin(), unique.end());
  std::vector<std::pair<std::string, int32_t>> multiSorted(multi.begin(), multi.end());
  std::sort(multiSorted.begin(), multiSorted.end());
  EXPECT_EQ(Walk(index), uniqueSorted);
  EXPECT_EQ(Walk(dups), multiSorted);
  CloseIndex(layer, index);
  CloseIndex(layer, dups);

  OpenIndex(layer, index, "Unique.Idx", 10, false);
  OpenIndex(layer, dups, "Dups.Idx", 2, true);
  ASSERT_TRUE(layer.KeyedOK);
  EXPECT_EQ(Walk(dups), multiSorted);
  EXPECT_EQ(Walk(index), uniqueSorted);
  CloseIndex(layer, index);
  CloseIndex(layer, dups);

  // Built alone, with the page stack to itself, the same insertions give the same bytes.
  const std::string shared = FileBytes("Unique.Idx");
  KeyedLayer alone;
  KeyIndexRec again;
  MakeIndex(alone, again, "Alone.Idx", 10, false);
  // Replays only the insertions that succeeded, in their first order, because the layout of the
  // pages depends on the order in which keys arrive.
  for (auto [key, ref] : uniqueInserts) AddKey(alone, again, ref, key);
  CloseIndex(alone, again);
  EXPECT_EQ(FileBytes("Alone.Idx"), shared);
}

TEST_F(IndexFileTest, TreesGrowDeeperThanFiveLevels) {
  MakeIndex(layer, index, "Deep.Idx", 10, false);
  char key[12];
  const int count = 60000;
  // Ascending keys leave the split-off pages at five items with six subtrees, so five levels of
  // such pages hold only 6^5 - 1 = 7775 keys and 60000 need more. Key 0, looked up afterwards,
  // lies in the leftmost leaf, so Depth then equals the height of the tree.
  for (int k = 0; k < count; ++k) {
    std::snprintf(key, sizeof key, "%010d", k);
    ASSERT_TRUE(Add(index, key, k + 1));
  }
  std::snprintf(key, sizeof key, "%010d", 0);
  EXPECT_EQ(std::get<1>(Find(index, key)), 1);
  EXPECT_GT(index.Depth, 5);
  CloseIndex(layer, index);
  OpenIndex(layer, index, "Deep.Idx", 10, false);
  const auto all = Walk(index);
  ASSERT_EQ(all.size(), static_cast<size_t>(count));
  for (int k = 0; k < count; k += 997) {
    std::snprintf(key, sizeof key, "%010d", k);
    EXPECT_EQ(all[k], std::make_pair(std::string(key), k + 1));
  }
}

TEST_F(IndexFileTest, ReportsNameTheFailedPageAndTheOperations) {
  MakeIndex(layer, index, "Category.Idx", 2, false);
  for (int k = 0; k < 30; ++k) Add(index, TwoDigits(k), k + 1);
  FlushIndex(layer, index);  // no page of it stays in the stack
  const int32_t root = index.Root;
  // The root is the first page an add needs, and it is no longer in the stack, so the failing
  // operation belongs to reading it and the report names that page.
  FailFileOperation(1, kDiskReadError);
  EXPECT_EQ(StatusOfStop([&] { Add(index, "zz", 99); }), kDiskReadError);
  const auto lines = ErrorFileLines();
  EXPECT_EQ(lines,
            (std::vector<std::string>{lines[0], "", "Error 100: Disk read error", "",
                                      "File: Category.Idx", "Record: " + std::to_string(root), "",
                                      "Error occured in procedure/function GetRec"}));

  InitKeyedFiles(layer);
  OpenIndex(layer, index, "Category.Idx", 2, false);
  // Nothing has changed since the open, so CloseIndex has no page to write and goes straight to
  // the header.
  FailFileOperation(1, kDiskWriteError);  // the seek of record 0
  EXPECT_EQ(StatusOfStop([&] { CloseIndex(layer, index); }), kDiskWriteError);
  const auto closing = ErrorFileLines();
  // Eight lines as in the report above, plus the outer operation, which is added once at least
  // three operations are nested.
  ASSERT_EQ(closing.size(), 9u);
  EXPECT_EQ(closing[5], "Record: 0");
  EXPECT_EQ(closing[7], "Error occured in procedure/function PutRec");
  EXPECT_EQ(closing[8], "As a result from a call to CloseIndex");

  InitKeyedFiles(layer);
  OpenIndex(layer, index, "Category.Idx", 2, false);
  FailFileOperation(3, kDiskWriteError);  // the close, after the header's seek and write
  EXPECT_EQ(StatusOfStop([&] { CloseIndex(layer, index); }), kDiskWriteError);
  EXPECT_EQ(ErrorFileLines().back(), "Error occured in procedure/function CloseFile");
}

struct DamagedCase {
  const char* name;
  std::string bytes;  // Bad.Idx, key length 2
  int status;
  int32_t record;
};

class DamagedIndexTest : public IndexFileTest, public ::testing::WithParamInterface<DamagedCase> {};

// Every damaged index stops the first operation that meets the damage, whichever it is.
TEST_P(DamagedIndexTest, StopsWithoutReadingOrLoopingPastTheDamage) {
  const DamagedCase& c = GetParam();
  WriteFileBytes("Bad.Idx", c.bytes);
  // A loop that went unnoticed would keep one of these calls from returning, so getting a status
  // back at all is part of the check.
  EXPECT_EQ(StatusOfStop([&] {
              OpenIndex(layer, index, "Bad.Idx", 2, false);
              Find(index, "mm");
              Walk(index);
              Add(index, "mm", 1);
              Walk(index);
            }),
            c.status);
  const auto lines = ErrorFileLines();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[5], "Record: " + std::to_string(c.record));
}

std::string Header(int32_t root) { return HeaderBytes(-1, 0, root, 115); }

// Each case names the expected status and the record reported. The searched key "mm" steers the
// descent: in ChildBackToTheRoot it lies above "aa", whose subtree is page 1 again, and in
// LoopBelowTheRoot it lies below "zz", so the search follows LeftChild to page 2 and from there to
// page 2 again. In SubtreeReachedTwice the search passes page 2 just once, while a walk comes back
// to it after "nn". In FreeChainLoops the tree is empty and record 2 begins with its own number.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedIndexTest,
    ::testing::Values(
        DamagedCase{"OtherPageSize", HeaderBytes(-1, 0, 0, 105) + std::string(105, '\0'),
                    kIndexRecLenMismatch, 0},
        DamagedCase{"RootPastTheEnd", Header(4) + PageBytes(2, 0, {{1, 0, "aa"}}),
                    kIndexPageDamaged, 0},
        DamagedCase{"ElevenItems", Header(1) + PageBytes(2, 0, {{1, 0, "aa"}}, 11),
                    kIndexPageDamaged, 1},
        DamagedCase{"ChildPastTheEnd", Header(1) + PageBytes(2, 0, {{1, 9, "aa"}}),
                    kIndexPageDamaged, 1},
        DamagedCase{"NegativeLeftChild", Header(1) + PageBytes(2, -3, {{1, 0, "zz"}}),
                    kIndexPageDamaged, 1},
        DamagedCase{"ChildBackToTheRoot", Header(1) + PageBytes(2, 0, {{1, 1, "aa"}}),
                    kIndexTreeDamaged, 1},
        DamagedCase{"LoopBelowTheRoot",
                    Header(1) + PageBytes(2, 2, {{1, 0, "zz"}}) + PageBytes(2, 2, {{2, 0, "zz"}}),
                    kIndexTreeDamaged, 2},
        DamagedCase{"SubtreeReachedTwice",
                    Header(1) + PageBytes(2, 2, {{1, 2, "nn"}}) + PageBytes(2, 0, {{2, 0, "aa"}}),
                    kIndexTreeDamaged, 2},
        DamagedCase{
            "FreeChainLoops",
            HeaderBytes(2, 2, 0, 115) + PageBytes(2, 0, {}) + Le32(2) + std::string(111, '\0'),
            kFreeChainDamaged, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IndexFileTest, KeysLongerThanTheLimitAreFatal) {
  EXPECT_EQ(StatusOfStop([&] { MakeIndex(layer, index, "Long.Idx", 24, false); }), kKeyTooLong);
  EXPECT_EQ(ErrorFileLines().back(), "Error occured in procedure/function MakeIndex");
  EXPECT_EQ(StatusOfStop([&] { MakeIndex(layer, index, "NoDir/X.Idx", 2, false); }), kPathNotFound);
}

// Unlike MakeIndex, a failed open returns to the caller with the status set; the empty boxRows
// shows that no error box appeared.
TEST_F(IndexFileTest, MissingIndexIsReportedToTheCallerOnly) {
  OpenIndex(layer, index, "Missing.Idx", 2, false);
  EXPECT_FALSE(layer.KeyedOK);
  EXPECT_EQ(layer.KeyedStatus, kFileNotFound);
  EXPECT_TRUE(boxRows.empty());
}

}  // namespace
}  // namespace tb
