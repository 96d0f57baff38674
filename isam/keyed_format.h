// The on-disk format of keyed files, shared by the layer that writes them and by every reader
// that looks at one without opening it through the layer. Nothing here does I/O or stops.
//
// A keyed file is a sequence of RecLen-byte records numbered from 0. Record 0 is the header:
//   0  FreeHead  int32   first free record; -1 when the chain is empty
//   4  FreeCount int32   records on the free chain
//   8  RootPage  int32   index files: root page, 0 for an empty tree; data files: 0
//  12  RecLen    uint16  record length given when the file was made
//  14  zeros up to RecLen
// A free record holds in its first 4 bytes the number of the next free record, -1 for the last.
// The record count is the file length in records.
//
// An index file is a keyed file whose records are tree pages. With keys of KeyLen characters a
// page is (KeyLen + 9) * 10 + 5 bytes:
//   0  ItemsInPage (1 byte, 0..10)   1  LeftChild (int32)   5  ten item slots of KeyLen + 9 bytes,
// each slot DataRef (int32) at 0, Child (int32) at 4, Key at 8 (length byte, KeyLen characters).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace tb {

constexpr int MinDataRecSize = 14;
constexpr int MaxDataRecSize = 260;
constexpr int32_t kNoFreeRecord = -1;

#pragma pack(push, 1)
struct HeaderRec {
  int32_t FreeHead = kNoFreeRecord;  // first free record; -1 when the chain is empty
  int32_t FreeCount = 0;             // records on the free chain
  int32_t RootPage = 0;              // index files: root page, 0 for an empty tree
  uint16_t RecLen = 0;
};
#pragma pack(pop)
static_assert(sizeof(HeaderRec) == 14);
static_assert(offsetof(HeaderRec, FreeCount) == 4);
static_assert(offsetof(HeaderRec, RootPage) == 8);
static_assert(offsetof(HeaderRec, RecLen) == 12);

// The header fields from the first 14 bytes of `record0` (which holds at least that many).
inline HeaderRec HeaderFromBytes(std::span<const uint8_t> record0) {
  HeaderRec header;
  std::memcpy(&header, record0.data(), sizeof header);
  return header;
}

// Record 0 for `header`: its fields, then zeros to the end of `record0`.
inline void HeaderToBytes(const HeaderRec& header, std::span<uint8_t> record0) {
  std::fill(record0.begin(), record0.end(), uint8_t{0});
  std::memcpy(record0.data(), &header, sizeof header);
}

// The link a free record holds in its first 4 bytes.
inline int32_t FreeLinkOf(std::span<const uint8_t> record) {
  int32_t link;
  std::memcpy(&link, record.data(), sizeof link);
  return link;
}

// Index pages.
constexpr int MaxKeyLen = 23;
constexpr int PageItems = 10;
constexpr size_t kPageLeftChildAt = 1;
constexpr size_t kPageSlotsAt = 5;
constexpr size_t kSlotChildAt = 4;
constexpr size_t kSlotKeyAt = 8;  // the key's length byte; its characters follow

constexpr int IndexItemSize(int keyLen) { return keyLen + 9; }
constexpr int IndexRecLen(int keyLen) {
  return IndexItemSize(keyLen) * PageItems + static_cast<int>(kPageSlotsAt);
}
constexpr int kMaxIndexRecLen = IndexRecLen(MaxKeyLen);
// The key length whose pages are `recLen` bytes long; 0 when no key of 1..23 has pages that long.
constexpr int IndexKeyLen(uint32_t recLen) {
  for (int keyLen = 1; keyLen <= MaxKeyLen; ++keyLen) {
    if (static_cast<uint32_t>(IndexRecLen(keyLen)) == recLen) return keyLen;
  }
  return 0;
}

// Whether the free chain as the header states it fits a file of `records` records: a count of 0
// to records - 1, a head of -1 exactly when the count is 0, else a head inside records 1.. .
constexpr bool FreeChainFits(const HeaderRec& header, int64_t records) {
  if (header.FreeCount < 0 || header.FreeCount >= records) return false;
  if ((header.FreeHead == kNoFreeRecord) != (header.FreeCount == 0)) return false;
  return header.FreeHead == kNoFreeRecord || (header.FreeHead >= 1 && header.FreeHead < records);
}

enum class KeyedHeaderFault {
  kNone,
  kNoHeader,   // fewer than 14 bytes, or a file shorter than one record of its RecLen
  kRecLen,     // RecLen not the one expected
  kFreeChain,  // FreeChainFits is false
  kNotZeroed,  // a byte after the header fields is not 0
};

struct KeyedHeaderCheck {
  KeyedHeaderFault fault = KeyedHeaderFault::kNone;
  HeaderRec header;  // as read, when there were 14 bytes
};

// Whether `head`, the first bytes of a file of `fileBytes` bytes, is record 0 as the layer writes
// it for records of `recLen` bytes (0: any page length of an index file). The bytes after the
// header fields are checked as far as `head` holds them. A whole number of records is not asked.
inline KeyedHeaderCheck CheckKeyedHeader(std::span<const uint8_t> head, uint64_t fileBytes,
                                         uint32_t recLen) {
  KeyedHeaderCheck check;
  if (head.size() < sizeof(HeaderRec)) {
    check.fault = KeyedHeaderFault::kNoHeader;
    return check;
  }
  const HeaderRec& h = check.header = HeaderFromBytes(head);
  if (recLen == 0 ? IndexKeyLen(h.RecLen) == 0 : h.RecLen != recLen) {
    check.fault = KeyedHeaderFault::kRecLen;
  } else if (fileBytes < h.RecLen) {
    check.fault = KeyedHeaderFault::kNoHeader;
  } else if (!FreeChainFits(h, static_cast<int64_t>(fileBytes / h.RecLen))) {
    check.fault = KeyedHeaderFault::kFreeChain;
  } else {
    for (size_t i = sizeof(HeaderRec); i < head.size() && i < h.RecLen; ++i) {
      if (head[i] != 0) check.fault = KeyedHeaderFault::kNotZeroed;
    }
  }
  return check;
}

enum class FreeChainEnd {
  kEnd,         // reached -1
  kOutside,     // a link outside records 1..records-1
  kLoop,        // a link back to a record met before
  kUnreadable,  // the last record met could not be read
  kLimit,       // `limit` records met and the chain goes on
};

struct FreeChainWalk {
  std::vector<int32_t> records;  // the free records met, in chain order
  FreeChainEnd end = FreeChainEnd::kEnd;
  int32_t link = kNoFreeRecord;  // the link that ended the walk
};

// Follows the free chain from `head` through a file of `records` records, reading the link of
// record n with `readLink(n, link)` (false when it cannot be read), for at most `limit` records.
// It never goes outside the file nor round a loop; what ended it is in the result.
template <typename ReadLink>
FreeChainWalk WalkFreeChain(int32_t head, int64_t records, int64_t limit, ReadLink readLink) {
  FreeChainWalk walk;
  std::vector<bool> met;
  int32_t link = head;
  while (link != kNoFreeRecord) {
    if (static_cast<int64_t>(walk.records.size()) >= limit) {
      walk.end = FreeChainEnd::kLimit;
      break;
    }
    if (link < 1 || link >= records) {
      walk.end = FreeChainEnd::kOutside;
      break;
    }
    if (met.empty()) met.resize(static_cast<size_t>(records), false);
    if (met[static_cast<size_t>(link)]) {
      walk.end = FreeChainEnd::kLoop;
      break;
    }
    met[static_cast<size_t>(link)] = true;
    walk.records.push_back(link);
    int32_t next = kNoFreeRecord;
    if (!readLink(link, next)) {
      walk.end = FreeChainEnd::kUnreadable;
      break;
    }
    link = next;
  }
  walk.link = link;
  return walk;
}

}  // namespace tb
