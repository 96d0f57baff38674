/*
 * Checks the keyed-file format helpers on bytes built in memory, without opening a file. Two tests
 * loop over tables whose rows hold an input and its expected result, and print `what` when a row
 * fails. The chain walk reads its links from a map, and the last test goes from key length to page
 * length and back.
 */
#include "isam/keyed_format.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "isam/keyed_test_support.h"

namespace tb {
namespace {

// The span points into `bytes`, so the string must outlive it.
std::span<const uint8_t> BytesOf(const std::string& bytes) {
  return std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Record 0 as the layer writes it passes; each way a header can disagree with its file is named.
TEST(KeyedFormat, CheckKeyedHeaderNamesWhatIsWrong) {
  struct Case {
    const char* what;
    std::string head;
    uint64_t fileBytes;
    uint32_t recLen;
    KeyedHeaderFault fault;
  };
  // Byte 19 is the last of the record, so the scan for zeros must reach the end to find it.
  std::string dirty = test::HeaderBytes(-1, 0, 0, 20);
  dirty[19] = 1;
  // 60 bytes in records of 20 make 3 records, so a head must be 1 or 2 and a count at most 2,
  // record 0 being the header. A row must pass the checks made before the one it is meant to fail.
  const Case cases[] = {
      {"new file", test::HeaderBytes(-1, 0, 0, 20), 20, 20, KeyedHeaderFault::kNone},
      {"chain of two", test::HeaderBytes(3, 2, 0, 20), 80, 20, KeyedHeaderFault::kNone},
      {"index page length", test::HeaderBytes(-1, 0, 4, 115), 230, 0, KeyedHeaderFault::kNone},
      {"13 bytes", test::HeaderBytes(-1, 0, 0, 20).substr(0, 13), 20, 20,
       KeyedHeaderFault::kNoHeader},
      {"file shorter than record 0", test::HeaderBytes(-1, 0, 0, 20), 19, 20,
       KeyedHeaderFault::kNoHeader},
      {"other record length", test::HeaderBytes(-1, 0, 0, 20), 40, 21, KeyedHeaderFault::kRecLen},
      {"no index page length", test::HeaderBytes(-1, 0, 0, 116), 232, 0, KeyedHeaderFault::kRecLen},
      {"no head, a count", test::HeaderBytes(-1, 1, 0, 20), 60, 20, KeyedHeaderFault::kFreeChain},
      {"a head, no count", test::HeaderBytes(2, 0, 0, 20), 60, 20, KeyedHeaderFault::kFreeChain},
      {"head past the end", test::HeaderBytes(3, 1, 0, 20), 60, 20, KeyedHeaderFault::kFreeChain},
      {"head at the header", test::HeaderBytes(0, 1, 0, 20), 60, 20, KeyedHeaderFault::kFreeChain},
      {"count of every record", test::HeaderBytes(1, 3, 0, 20), 60, 20,
       KeyedHeaderFault::kFreeChain},
      {"bytes after the fields", dirty, 20, 20, KeyedHeaderFault::kNotZeroed},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckKeyedHeader(BytesOf(c.head), c.fileBytes, c.recLen).fault, c.fault) << c.what;
  }
}

// The walk ends at -1, outside the file, on a loop, at an unreadable record or at its limit, and
// names the records it met and the link that ended it.
TEST(KeyedFormat, WalkFreeChainStopsAtEveryKindOfEnd) {
  struct Case {
    const char* what;
    std::map<int32_t, int32_t> links;  // record -> its link; a record not here cannot be read
    int64_t limit;
    FreeChainEnd end;
    std::vector<int32_t> records;
    int32_t link;
  };
  // Record 3 is listed before its link is read, so the unreadable row has it both in `records` and
  // as `link`. With limit 1 the walk ends holding link 2, not followed.
  const Case cases[] = {
      {"to the end", {{4, 2}, {2, -1}}, 9, FreeChainEnd::kEnd, {4, 2}, -1},
      {"outside", {{4, 9}}, 9, FreeChainEnd::kOutside, {4}, 9},
      {"loop", {{4, 2}, {2, 4}}, 9, FreeChainEnd::kLoop, {4, 2}, 4},
      {"unreadable", {{4, 3}}, 9, FreeChainEnd::kUnreadable, {4, 3}, 3},
      {"limit", {{4, 2}, {2, -1}}, 1, FreeChainEnd::kLimit, {4}, 2},
  };
  for (const Case& c : cases) {
    // The walk starts at record 4 of 6, so links 1 to 5 are inside and 9 is outside.
    const FreeChainWalk walk = WalkFreeChain(4, 6, c.limit, [&](int32_t recNo, int32_t& link) {
      const auto found = c.links.find(recNo);
      if (found == c.links.end()) return false;
      link = found->second;
      return true;
    });
    EXPECT_EQ(walk.end, c.end) << c.what;
    EXPECT_EQ(walk.records, c.records) << c.what;
    EXPECT_EQ(walk.link, c.link) << c.what;
  }
}

TEST(KeyedFormat, IndexPageLengthsAndBack) {
  EXPECT_EQ(IndexRecLen(2), 115);
  EXPECT_EQ(kMaxIndexRecLen, 325);
  for (int keyLen = 1; keyLen <= MaxKeyLen; ++keyLen)
    EXPECT_EQ(IndexKeyLen(IndexRecLen(keyLen)), keyLen);
  // Key lengths 0 and 24 would give pages of 95 and 335 bytes, just beyond 1..23; 116 falls
  // between 115 and 125, the pages of keys 2 and 3.
  EXPECT_EQ(IndexKeyLen(IndexRecLen(0)), 0);
  EXPECT_EQ(IndexKeyLen(IndexRecLen(24)), 0);
  EXPECT_EQ(IndexKeyLen(116), 0);
}

}  // namespace
}  // namespace tb
