// The category list and the monthly summaries in every version.
//
//   version 2: Codes.fil, 26 bytes, record 0 a header holding the record count;
//              Summary.Fil, 240 bytes, record 0 a header holding N, records N+1..N+3 the totals
//   version 3: Category.Fil, 32 bytes; Summary.Fil and Summary.Tot (3 records), 144 bytes; no
//              headers. Summary record k belongs to category record k.
//   version 4: keyed files (record 0 the keyed header): Category.Fil, 32 bytes; Summary.Fil and
//              Summary.Tot, 148 bytes
//
// A category is a group (item number 0) or an item of a group. Several bytes mean one thing in a
// group record and another in an item record; the layouts give both names to the same byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/bcd10.h"
#include "data/counted_string.h"
#include "data/little_endian.h"
#include "data/real6.h"

namespace tb {

inline constexpr std::string_view kCodesFileName = "Codes.fil";
inline constexpr std::string_view kCategoryFileName = "Category.Fil";
inline constexpr std::string_view kCategoryIndexFileName = "Category.Idx";
inline constexpr std::string_view kSummaryFileName = "Summary.Fil";
inline constexpr std::string_view kSummaryTotalsFileName = "Summary.Tot";
inline constexpr std::string_view kTempSummaryFileName = "Temp.Sum";

// Kind of a version-2 code record; any other value marks a record that is not converted.
inline constexpr uint8_t kCodeGroup = 0;
inline constexpr uint8_t kCodeItem = 1;

// GroupType codes the converters treat specially.
inline constexpr uint8_t kCreditCardPaymentGroup = 2;
inline constexpr uint8_t kTransferGroup = 3;  // item 1 the paying side, item 2 the receiving side
inline constexpr uint8_t kLoanPaymentGroup = 4;

inline constexpr size_t kSummaryMonths = 12;

#pragma pack(push, 1)

// Record 0 of Codes.fil.
struct CodesHeaderV2 {
  int16_t RecordCount = 0;  // records of the file, the header included
  std::array<uint8_t, 24> Unused2{};
};
static_assert(sizeof(CodesHeaderV2) == 26);

struct CodeRecV2 {
  uint8_t Kind = 0;  // kCodeGroup or kCodeItem
  uint8_t GroupNo = 0;
  CountedString<20> Name;
  union {
    uint8_t GroupType = 0;  // group
    uint8_t ItemNo;         // item: its number within the group, 1 upward
  };
  union {
    uint8_t ItemCount = 0;  // group: how many items belong to it
    uint8_t ItemType;       // item
  };
  union {
    uint8_t Unused25 = 0;  // group
    uint8_t AccountNo;     // item: the account the item stands for, 0 = none
  };
};
static_assert(sizeof(CodeRecV2) == 26);
static_assert(offsetof(CodeRecV2, GroupNo) == 1 && offsetof(CodeRecV2, Name) == 2);
static_assert(offsetof(CodeRecV2, GroupType) == 23 && offsetof(CodeRecV2, ItemNo) == 23);
static_assert(offsetof(CodeRecV2, ItemCount) == 24 && offsetof(CodeRecV2, ItemType) == 24);
static_assert(offsetof(CodeRecV2, AccountNo) == 25);

// Record 0 of the version-2 Summary.Fil.
struct SummaryHeaderV2 {
  int16_t SummaryCount = 0;  // N: the per-code summaries are records 1..N
  std::array<uint8_t, 238> Unused2{};
};
static_assert(sizeof(SummaryHeaderV2) == 240);

struct SummaryRecV2 {
  std::array<Bcd10, kSummaryMonths> AmountsA{};
  std::array<Bcd10, kSummaryMonths> AmountsB{};
};
static_assert(sizeof(SummaryRecV2) == 240);
static_assert(offsetof(SummaryRecV2, AmountsB) == 120);

struct CategoryRecV3 {
  uint8_t ItemNo = 0;  // 0 for a group record
  uint8_t GroupNo = 0;
  CountedString<20> Name;
  union {
    uint8_t GroupType = 0;  // group
    uint8_t ItemType;       // item
  };
  union {
    uint8_t ItemCount = 0;  // group: item records that immediately follow it
    uint8_t AccountNo;      // item: linked account, 0 = none
  };
  uint16_t UseCount = 0;  // register transactions that carry this group and item
  std::array<uint8_t, 5> Reserved27{};
};
static_assert(sizeof(CategoryRecV3) == 32);
static_assert(offsetof(CategoryRecV3, GroupNo) == 1 && offsetof(CategoryRecV3, Name) == 2);
static_assert(offsetof(CategoryRecV3, GroupType) == 23 && offsetof(CategoryRecV3, ItemType) == 23);
static_assert(offsetof(CategoryRecV3, ItemCount) == 24 && offsetof(CategoryRecV3, AccountNo) == 24);
static_assert(offsetof(CategoryRecV3, UseCount) == 25 && offsetof(CategoryRecV3, Reserved27) == 27);

struct SummaryRecV3 {
  std::array<Real6, kSummaryMonths> AmountsA{};
  std::array<Real6, kSummaryMonths> AmountsB{};
};
static_assert(sizeof(SummaryRecV3) == 144);
static_assert(offsetof(SummaryRecV3, AmountsB) == 72);

struct CategoryRecV4 {
  int32_t Status = 0;  // keyed-file record status, 0 = in use
  uint8_t GroupNo = 0;
  uint8_t ItemNo = 0;  // 0 for a group record
  union {
    uint8_t GroupOrdinal = 0;  // group: 1 for the first group of the file, 2 for the next...
    uint8_t ItemType;          // item
  };
  CountedString<20> Name;
  union {
    uint8_t GroupType = 0;  // group
    uint8_t AccountNo;      // item
  };
  // Group: ItemCount in byte 29 and byte 30 zero (a group keeps no UseCount); item: UseCount.
  union {
    uint16_t UseCount = 0;
    uint8_t ItemCount;
  };
  uint8_t Reserved31 = 0;
};
static_assert(sizeof(CategoryRecV4) == 32);
static_assert(offsetof(CategoryRecV4, GroupNo) == 4 && offsetof(CategoryRecV4, ItemNo) == 5);
static_assert(offsetof(CategoryRecV4, GroupOrdinal) == 6 && offsetof(CategoryRecV4, ItemType) == 6);
static_assert(offsetof(CategoryRecV4, Name) == 7 && offsetof(CategoryRecV4, GroupType) == 28);
static_assert(offsetof(CategoryRecV4, AccountNo) == 28);
static_assert(offsetof(CategoryRecV4, UseCount) == 29 && offsetof(CategoryRecV4, ItemCount) == 29);
static_assert(offsetof(CategoryRecV4, Reserved31) == 31);

struct SummaryRecV4 {
  int32_t Status = 0;
  SummaryRecV3 Summary;  // the version-3 record unchanged
};
static_assert(sizeof(SummaryRecV4) == 148);
static_assert(offsetof(SummaryRecV4, Summary) == 4);

#pragma pack(pop)

}  // namespace tb
