// The reminder list, kept once in the data directory.
//
//   version 2: TB.RMD, 68-byte records; record 0 a header the kit does not read, then reminders
//   version 3: TB.RMD, 64-byte records, no header (TEMP.RMD while upgrade23 writes it)
//   version 4: Tb_Remin.Fil, keyed file of 68-byte records (record 0 the keyed header)
// Every field travels unchanged; only the text's capacity shrinks from 55 to 51.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/counted_string.h"
#include "data/little_endian.h"

namespace tb {

inline constexpr std::string_view kReminderFileName = "TB.RMD";
inline constexpr std::string_view kTempReminderFileName = "TEMP.RMD";
inline constexpr std::string_view kReminderV4FileName = "Tb_Remin.Fil";

#pragma pack(push, 1)

struct ReminderRecV2 {
  std::array<uint8_t, 5> FirstBlock{};
  std::array<uint8_t, 5> SecondBlock{};
  uint8_t FirstSetting = 0;
  uint8_t SecondSetting = 0;
  CountedString<55> ReminderText;
};
static_assert(sizeof(ReminderRecV2) == 68);
static_assert(offsetof(ReminderRecV2, SecondBlock) == 5);
static_assert(offsetof(ReminderRecV2, FirstSetting) == 10);
static_assert(offsetof(ReminderRecV2, SecondSetting) == 11);
static_assert(offsetof(ReminderRecV2, ReminderText) == 12);

struct ReminderRecV3 {
  std::array<uint8_t, 5> FirstBlock{};
  std::array<uint8_t, 5> SecondBlock{};
  uint8_t FirstSetting = 0;
  uint8_t SecondSetting = 0;
  CountedString<51> ReminderText;
};
static_assert(sizeof(ReminderRecV3) == 64);
static_assert(offsetof(ReminderRecV3, SecondBlock) == 5);
static_assert(offsetof(ReminderRecV3, FirstSetting) == 10);
static_assert(offsetof(ReminderRecV3, SecondSetting) == 11);
static_assert(offsetof(ReminderRecV3, ReminderText) == 12);

struct ReminderRecV4 {
  int32_t Status = 0;  // keyed-file record status, 0 = in use
  std::array<uint8_t, 5> FirstBlock{};
  std::array<uint8_t, 5> SecondBlock{};
  uint8_t FirstSetting = 0;
  uint8_t SecondSetting = 0;
  CountedString<51> ReminderText;
};
static_assert(sizeof(ReminderRecV4) == 68);
static_assert(offsetof(ReminderRecV4, FirstBlock) == 4);
static_assert(offsetof(ReminderRecV4, SecondBlock) == 9);
static_assert(offsetof(ReminderRecV4, FirstSetting) == 14);
static_assert(offsetof(ReminderRecV4, SecondSetting) == 15);
static_assert(offsetof(ReminderRecV4, ReminderText) == 16);

#pragma pack(pop)

}  // namespace tb
