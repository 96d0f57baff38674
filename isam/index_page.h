// The pages of an index file: the expanded image the page stack holds, the compact form on disk,
// and the order of keys.
//
// The on-disk page is laid out in keyed_format.h. In memory every slot has room for the longest
// key, so items sit 32 bytes apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "data/counted_string.h"
#include "data/little_endian.h"
#include "isam/keyed_format.h"

namespace tb {

constexpr int HalfPage = 5;  // the items of each half of a split page

#pragma pack(push, 1)
struct IndexItemRec {
  int32_t DataRef = 0;  // record number of the data record
  int32_t Child = 0;    // page of the keys between this item and the next; 0 = none
  CountedString<MaxKeyLen> Key;
};
static_assert(sizeof(IndexItemRec) == 32);
static_assert(offsetof(IndexItemRec, Child) == kSlotChildAt);
static_assert(offsetof(IndexItemRec, Key) == kSlotKeyAt);

struct IndexPageRec {
  uint8_t ItemsInPage = 0;
  int32_t LeftChild = 0;          // page of the keys below item 1; 0 = none
  IndexItemRec Items[PageItems];  // item i of the page is Items[i - 1]
};
static_assert(sizeof(IndexPageRec) == 325);
static_assert(offsetof(IndexPageRec, LeftChild) == kPageLeftChildAt);
static_assert(offsetof(IndexPageRec, Items) == kPageSlotsAt);
#pragma pack(pop)

// Writes `image` in its on-disk form into `record` (IndexRecLen(keyLen) bytes). Only what the
// fields set reaches the disk: slots past ItemsInPage and key bytes past a key's length are 0, so
// a page's bytes never depend on what its buffer held before.
void CompactPage(const IndexPageRec& image, int keyLen, std::span<uint8_t> record);
// Reads the on-disk `record` into `image`, key lengths above keyLen taken as keyLen. False when
// ItemsInPage is above 10 (a damaged page); `image` is then unusable.
bool ExpandPage(std::span<const uint8_t> record, int keyLen, IndexPageRec& image);

// -1, 0 or 1 as `key` sorts before, with or after `item`: bytes compared unsigned, a prefix
// before the longer key; equal keys compare their data references when `duplicates` is set.
int KeyOrder(std::string_view key, int32_t dataRef, const IndexItemRec& item, bool duplicates);

}  // namespace tb
