// The household inventory, kept once in the data directory (versions 3 and 4; version 2 has none).
//
//   version 3: TB.IN1, 34-byte group records, and TB.IN2, 159-byte item records; no headers;
//              an item belongs to the group whose GroupNo it carries
//   version 4: Tb_Inven.Fil, keyed file of 163-byte records (record 0 the keyed header): each
//              group record followed by the records of its items
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/counted_string.h"
#include "data/little_endian.h"
#include "data/real6.h"

namespace tb {

inline constexpr std::string_view kInventoryGroupsFileName = "TB.IN1";
inline constexpr std::string_view kInventoryItemsFileName = "TB.IN2";
inline constexpr std::string_view kInventoryV4FileName = "Tb_Inven.Fil";

#pragma pack(push, 1)

struct InventoryGroupRecV3 {
  uint8_t GroupNo = 0;
  CountedString<31> GroupName;
  uint8_t GroupSetting = 0;
};
static_assert(sizeof(InventoryGroupRecV3) == 34);
static_assert(offsetof(InventoryGroupRecV3, GroupName) == 1);
static_assert(offsetof(InventoryGroupRecV3, GroupSetting) == 33);

struct InventoryItemRecV3 {
  uint8_t GroupNo = 0;
  uint8_t ItemNo = 0;
  CountedString<31> TextA;
  CountedString<31> TextB;
  CountedString<15> TextC;
  CountedString<15> TextD;
  std::array<uint8_t, 5> ItemBlock{};
  Real6 ValueA;
  int16_t ItemWord = 0;
  Real6 ValueB;
  Real6 ValueC;
  CountedString<35> Note;
};
static_assert(sizeof(InventoryItemRecV3) == 159);
static_assert(offsetof(InventoryItemRecV3, ItemNo) == 1 &&
              offsetof(InventoryItemRecV3, TextA) == 2);
static_assert(offsetof(InventoryItemRecV3, TextB) == 34 &&
              offsetof(InventoryItemRecV3, TextC) == 66);
static_assert(offsetof(InventoryItemRecV3, TextD) == 82);
static_assert(offsetof(InventoryItemRecV3, ItemBlock) == 98);
static_assert(offsetof(InventoryItemRecV3, ValueA) == 103);
static_assert(offsetof(InventoryItemRecV3, ItemWord) == 109);
static_assert(offsetof(InventoryItemRecV3, ValueB) == 111);
static_assert(offsetof(InventoryItemRecV3, ValueC) == 117);
static_assert(offsetof(InventoryItemRecV3, Note) == 123);

struct InventoryGroupRecV4 {
  int32_t Status = 0;  // keyed-file record status, 0 = in use
  uint8_t GroupNo = 0;
  uint8_t ItemNo = 0;  // 0 marks a group record
  CountedString<31> GroupName;
  uint8_t GroupPosition = 0;  // the group's position in TB.IN1, 1 for the first (low 8 bits)
  uint8_t GroupSetting = 0;
  std::array<uint8_t, 123> Reserved40{};
};
static_assert(sizeof(InventoryGroupRecV4) == 163);
static_assert(offsetof(InventoryGroupRecV4, GroupNo) == 4);
static_assert(offsetof(InventoryGroupRecV4, ItemNo) == 5);
static_assert(offsetof(InventoryGroupRecV4, GroupName) == 6);
static_assert(offsetof(InventoryGroupRecV4, GroupPosition) == 38);
static_assert(offsetof(InventoryGroupRecV4, GroupSetting) == 39);
static_assert(offsetof(InventoryGroupRecV4, Reserved40) == 40);

struct InventoryItemRecV4 {
  int32_t Status = 0;
  InventoryItemRecV3 Item;  // the version-3 record unchanged: GroupNo at 4, ItemNo at 5, ...
};
static_assert(sizeof(InventoryItemRecV4) == 163);
static_assert(offsetof(InventoryItemRecV4, Item) == 4);
static_assert(offsetof(InventoryItemRecV4, Item) + offsetof(InventoryItemRecV3, Note) == 127);

#pragma pack(pop)

}  // namespace tb
