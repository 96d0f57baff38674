// The bills file Bills.Fil in every version.
//
//   version 2: 55-byte records; record 0 the header, records 1..N-1 the bills (N from the header)
//   version 3: 47-byte records, no header: the file holds exactly the bills (Bill.New while
//              upgrade23 writes it); the header's settings move into the control file
//   version 4: keyed file of 51-byte records (record 0 the keyed header), bills from record 1
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/bcd10.h"
#include "data/counted_string.h"
#include "data/date_rec.h"
#include "data/little_endian.h"
#include "data/real6.h"

namespace tb {

inline constexpr std::string_view kBillsFileName = "Bills.Fil";
inline constexpr std::string_view kNewBillsFileName = "Bill.New";

#pragma pack(push, 1)

// Record 0 of the version-2 file, the whole 55 bytes.
struct BillHeaderV2 {
  int16_t BillRecords = 0;  // N: records in use, the header included
  uint8_t BillSettingsByte = 0;
  std::array<uint8_t, 24> BillSettingsBlock{};
  std::array<uint8_t, 28> Unused27{};
};
static_assert(sizeof(BillHeaderV2) == 55);
static_assert(offsetof(BillHeaderV2, BillSettingsByte) == 2);
static_assert(offsetof(BillHeaderV2, BillSettingsBlock) == 3);
static_assert(offsetof(BillHeaderV2, Unused27) == 27);

struct BillRecV2 {
  CountedString<20> Description;
  uint8_t BillCodeA = 0;
  uint8_t BillCodeB = 0;
  DateRec DueDate;
  DateRec PayByDate;
  Bcd10 AmountDue;
  Bcd10 Balance;
  uint8_t BillCodeC = 0;
  uint8_t BillCodeD = 0;
};
static_assert(sizeof(BillRecV2) == 55);
static_assert(offsetof(BillRecV2, BillCodeA) == 21 && offsetof(BillRecV2, BillCodeB) == 22);
static_assert(offsetof(BillRecV2, DueDate) == 23 && offsetof(BillRecV2, PayByDate) == 28);
static_assert(offsetof(BillRecV2, AmountDue) == 33 && offsetof(BillRecV2, Balance) == 43);
static_assert(offsetof(BillRecV2, BillCodeC) == 53 && offsetof(BillRecV2, BillCodeD) == 54);

struct BillRecV3 {
  CountedString<20> Description;
  uint8_t BillCodeA = 0;
  uint8_t BillCodeB = 0;
  DateRec DueDate;
  DateRec PayByDate;
  Real6 AmountDue;
  Real6 Balance;
  uint8_t BillCodeC = 0;
  uint8_t BillCodeD = 0;
};
static_assert(sizeof(BillRecV3) == 47);
static_assert(offsetof(BillRecV3, BillCodeA) == 21 && offsetof(BillRecV3, BillCodeB) == 22);
static_assert(offsetof(BillRecV3, DueDate) == 23 && offsetof(BillRecV3, PayByDate) == 28);
static_assert(offsetof(BillRecV3, AmountDue) == 33 && offsetof(BillRecV3, Balance) == 39);
static_assert(offsetof(BillRecV3, BillCodeC) == 45 && offsetof(BillRecV3, BillCodeD) == 46);

struct BillRecV4 {
  int32_t Status = 0;  // keyed-file record status, 0 = in use
  BillRecV3 Bill;      // the version-3 record unchanged
};
static_assert(sizeof(BillRecV4) == 51);
static_assert(offsetof(BillRecV4, Bill) == 4);

#pragma pack(pop)

}  // namespace tb
