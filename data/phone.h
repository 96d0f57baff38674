// The phone directory, kept once in the data directory.
//
//   versions 2 and 3: TB.PH1 (32-byte entry records) and TB.PH2 (256-byte records of eight lines),
//              entry k at the same record number in both; version 2 has a header record in each
//              (N entries are records 1..N), version 3 none
//   version 4: keyed files (record 0 the keyed header): Tb_Phon1.Fil, 68-byte entries that refer
//              to their non-blank lines, and Tb_Phon2.Fil, one 36-byte record per such line
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/counted_string.h"
#include "data/little_endian.h"

namespace tb {

inline constexpr std::string_view kPhoneEntriesFileName = "TB.PH1";
inline constexpr std::string_view kPhoneLinesFileName = "TB.PH2";
inline constexpr std::string_view kPhoneEntriesV4FileName = "Tb_Phon1.Fil";
inline constexpr std::string_view kPhoneLinesV4FileName = "Tb_Phon2.Fil";

inline constexpr size_t kPhoneLines = 8;

#pragma pack(push, 1)

// TB.PH1 record 0 in version 2. The four setting bytes go into the configuration's
// PhonePrintMode, PhonePrintFormat, EnvelopeLeftMargin and EnvelopeTopMargin.
struct PhoneHeaderV2 {
  int16_t PhoneEntries = 0;  // N
  uint8_t PrintMode = 0;
  uint8_t PrintFormat = 0;
  uint8_t EnvelopeLeftMargin = 0;
  uint8_t EnvelopeTopMargin = 0;
  std::array<uint8_t, 26> Unused6{};
};
static_assert(sizeof(PhoneHeaderV2) == 32);
static_assert(offsetof(PhoneHeaderV2, PrintMode) == 2 && offsetof(PhoneHeaderV2, PrintFormat) == 3);
static_assert(offsetof(PhoneHeaderV2, EnvelopeLeftMargin) == 4);
static_assert(offsetof(PhoneHeaderV2, EnvelopeTopMargin) == 5);

// TB.PH2 record 0 in version 2: three printer texts of the configuration.
struct PhoneLinesHeaderV2 {
  CountedString<31> ReturnLabelCodes;
  CountedString<31> MailingLabelCodes;
  CountedString<31> EnvelopeCodes;
  std::array<uint8_t, 160> Unused96{};
};
static_assert(sizeof(PhoneLinesHeaderV2) == 256);
static_assert(offsetof(PhoneLinesHeaderV2, MailingLabelCodes) == 32);
static_assert(offsetof(PhoneLinesHeaderV2, EnvelopeCodes) == 64);
static_assert(offsetof(PhoneLinesHeaderV2, Unused96) == 96);

// The entry's own data, carried unchanged through every version.
struct PhoneEntryRec {
  std::array<uint8_t, 32> Bytes{};
};
static_assert(sizeof(PhoneEntryRec) == 32);

// Eight lines, line 1 first. A line that is empty or holds only blanks counts as blank.
struct PhoneLinesRec {
  std::array<CountedString<31>, kPhoneLines> Lines{};
};
static_assert(sizeof(PhoneLinesRec) == 256);

struct PhoneEntryRecV4 {
  int32_t Status = 0;  // keyed-file record status, 0 = in use
  PhoneEntryRec Entry;
  // Record numbers in Tb_Phon2.Fil of the non-blank lines, in line order from the first slot;
  // the remaining slots 0. A plain array: its elements are read in place inside a packed record.
  int32_t LineRefs[kPhoneLines] = {};
};
static_assert(sizeof(PhoneEntryRecV4) == 68);
static_assert(offsetof(PhoneEntryRecV4, Entry) == 4 && offsetof(PhoneEntryRecV4, LineRefs) == 36);

struct PhoneLineRecV4 {
  int32_t Status = 0;
  CountedString<31> LineText;  // the line as it was, blanks included
};
static_assert(sizeof(PhoneLineRecV4) == 36);
static_assert(offsetof(PhoneLineRecV4, LineText) == 4);

#pragma pack(pop)

// True when the line is empty or holds only blanks.
inline bool IsBlankLine(const CountedString<31>& line) {
  return line.View().find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace tb
