// The pages of an index file: the expanded image the page stack holds, the compact form on disk,
// and the order of keys.
//
// On disk a page of an index with key length KeyLen is (KeyLen + 9) * 10 + 5 bytes:
//   0  ItemsInPage (1 byte, 0..10)   1  LeftChild (int32)   5  ten item slots of KeyLen + 9 bytes,
// each slot DataRef (int32), Child (int32), Key (length byte, then KeyLen characters).
// In memory every slot has room for the longest key, so items sit 32 bytes apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "data/counted_string.h"
#include "data/little_endian.h"

namespace tb {

constexpr int MaxKeyLen = 23;
constexpr int PageItems = 10;
constexpr int HalfPage = 5;

#pragma pack(push, 1)
struct IndexItemRec {
  int32_t DataRef = 0;  // record number of the data record
  int32_t Child = 0;    // page of the keys between this item and the next; 0 = none
  CountedString<MaxKeyLen> Key;
};
static_assert(sizeof(IndexItemRec) == 32);
static_assert(offsetof(IndexItemRec, Child) == 4);
static_assert(offsetof(IndexItemRec, Key) == 8);

struct IndexPageRec {
  uint8_t ItemsInPage = 0;
  int32_t LeftChild = 0;          // page of the keys below item 1; 0 = none
  IndexItemRec Items[PageItems];  // item i of the page is Items[i - 1]
};
static_assert(sizeof(IndexPageRec) == 325);
static_assert(offsetof(IndexPageRec, LeftChild) == 1);
static_assert(offsetof(IndexPageRec, Items) == 5);
#pragma pack(pop)

constexpr int IndexItemSize(int keyLen) { return keyLen + 9; }
constexpr int IndexRecLen(int keyLen) { return IndexItemSize(keyLen) * PageItems + 5; }
constexpr int MaxIndexRecLen = IndexRecLen(MaxKeyLen);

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
