// The control file (Control.Fil, one per fiscal-year directory) and the configuration file
// (TB.CFG, beside TB.EXE) in every version the kit reads or writes.
//
//   Control.Fil  version 2: 65-byte records, record 0 the control block, records 4.. accounts
//                version 3: exactly 46 bytes          version 4: exactly 44 bytes
//   TB.CFG       version 3: exactly 322 bytes         version 4: exactly 444 bytes
//
// The sizes are the version marks the converters go by.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/counted_string.h"
#include "data/date_rec.h"
#include "data/little_endian.h"

namespace tb {

inline constexpr std::string_view kControlFileName = "Control.Fil";
inline constexpr std::string_view kConfigFileName = "TB.CFG";
inline constexpr uint32_t kControlV2RecLen = 65;

#pragma pack(push, 1)

// Record 0 of a version-2 Control.Fil, its first 63 bytes.
struct ControlV2 {
  uint8_t VersionMajor = 0;  // 3 marks data that is already converted
  uint8_t Unused1 = 0;
  int16_t PrinterPort = 0;  // 0 LPT1, 1 LPT2, 2 LPT3, 3 COM1, 4 COM2
  CountedString<31> StartListingCodes;
  std::array<uint8_t, 9> Unused36{};
  uint8_t PauseBetweenPages = 0;
  uint8_t CurrentAccount = 0;
  uint8_t SupportFormfeed = 0;
  uint8_t CarriedOption = 0;
  DateRec FiscalYearStart;
  DateRec ControlDate;
  int16_t RecordCount = 0;  // records of the file in use, account entries included
  uint8_t Unused61 = 0;
  uint8_t CarriedFlag = 0;
};
static_assert(sizeof(ControlV2) == 63);
static_assert(offsetof(ControlV2, PrinterPort) == 2 && offsetof(ControlV2, StartListingCodes) == 4);
static_assert(offsetof(ControlV2, Unused36) == 36 && offsetof(ControlV2, PauseBetweenPages) == 45);
static_assert(offsetof(ControlV2, CurrentAccount) == 46 &&
              offsetof(ControlV2, SupportFormfeed) == 47);
static_assert(offsetof(ControlV2, CarriedOption) == 48 &&
              offsetof(ControlV2, FiscalYearStart) == 49);
static_assert(offsetof(ControlV2, ControlDate) == 54 && offsetof(ControlV2, RecordCount) == 59);
static_assert(offsetof(ControlV2, CarriedFlag) == 62);

struct ControlV3 {
  uint8_t VersionMajor = 0;  // 3
  uint8_t VersionMinor = 0;  // 9
  uint8_t CurrentAccount = 0;
  DateRec FiscalYearStart;
  uint8_t Unused8 = 0;
  DateRec ControlDate;
  uint8_t CarriedFlag = 0;
  uint8_t BillsFlag = 0;  // the version-2 bills header's BillSettingsByte
  uint8_t Unused16 = 0;
  std::array<uint8_t, 24> BillsBlock{};  // the version-2 bills header's BillSettingsBlock
  DateRec ControlDate2;
};
static_assert(sizeof(ControlV3) == 46);
static_assert(offsetof(ControlV3, CurrentAccount) == 2 &&
              offsetof(ControlV3, FiscalYearStart) == 3);
static_assert(offsetof(ControlV3, Unused8) == 8 && offsetof(ControlV3, ControlDate) == 9);
static_assert(offsetof(ControlV3, CarriedFlag) == 14 && offsetof(ControlV3, BillsFlag) == 15);
static_assert(offsetof(ControlV3, Unused16) == 16 && offsetof(ControlV3, BillsBlock) == 17);
static_assert(offsetof(ControlV3, ControlDate2) == 41);

struct ControlV4 {
  uint8_t VersionMajor = 0;
  uint8_t VersionMinor = 0;
  uint8_t CurrentAccount = 0;
  DateRec FiscalYearStart;
  uint8_t Unused8 = 0;
  DateRec ControlDate;
  uint8_t CarriedFlag = 0;
  std::array<uint8_t, 24> BillsBlock{};
  DateRec ControlDate2;
};
static_assert(sizeof(ControlV4) == 44);
static_assert(offsetof(ControlV4, FiscalYearStart) == 3 && offsetof(ControlV4, ControlDate) == 9);
static_assert(offsetof(ControlV4, CarriedFlag) == 14 && offsetof(ControlV4, BillsBlock) == 15);
static_assert(offsetof(ControlV4, ControlDate2) == 39);

// Where a pop-up window opens: list, help, calculator, second list, third list, calendar.
struct WindowPosition {
  uint8_t Column = 0;
  uint8_t Row = 0;
};
static_assert(sizeof(WindowPosition) == 2);

inline constexpr size_t kColoursV3 = 37;
inline constexpr size_t kColoursV4 = 42;

struct ConfigV3 {
  uint8_t Unused0 = 0;
  CountedString<67> DataPath;
  CountedString<31> PrinterFileName;
  CountedString<31> StartListingCodes;
  CountedString<31> ResetCodes;
  CountedString<31> ReturnLabelCodes;
  CountedString<31> MailingLabelCodes;
  CountedString<31> EnvelopeCodes;
  uint8_t PauseBetweenPages = 0;
  uint8_t SupportFormfeed = 0;
  uint8_t PhonePrintMode = 0;    // 1 listing, 2 label, 3 envelope
  uint8_t PhonePrintFormat = 0;  // 0 return label, 1 current, 2 all, 3 selected address
  int16_t EnvelopeLeftMargin = 0;
  int16_t FormLength = 0;
  int16_t EnvelopeTopMargin = 0;
  uint8_t CarriedOption = 0;
  uint8_t SnowCheck = 0;
  std::array<uint8_t, kColoursV3> Colours{};
  std::array<WindowPosition, 6> WindowPositions{};
};
static_assert(sizeof(ConfigV3) == 322);
static_assert(offsetof(ConfigV3, DataPath) == 1 && offsetof(ConfigV3, PrinterFileName) == 69);
static_assert(offsetof(ConfigV3, StartListingCodes) == 101 &&
              offsetof(ConfigV3, ResetCodes) == 133);
static_assert(offsetof(ConfigV3, ReturnLabelCodes) == 165);
static_assert(offsetof(ConfigV3, MailingLabelCodes) == 197);
static_assert(offsetof(ConfigV3, EnvelopeCodes) == 229);
static_assert(offsetof(ConfigV3, PauseBetweenPages) == 261);
static_assert(offsetof(ConfigV3, SupportFormfeed) == 262);
static_assert(offsetof(ConfigV3, PhonePrintMode) == 263);
static_assert(offsetof(ConfigV3, PhonePrintFormat) == 264);
static_assert(offsetof(ConfigV3, EnvelopeLeftMargin) == 265 &&
              offsetof(ConfigV3, FormLength) == 267);
static_assert(offsetof(ConfigV3, EnvelopeTopMargin) == 269);
static_assert(offsetof(ConfigV3, CarriedOption) == 271 && offsetof(ConfigV3, SnowCheck) == 272);
static_assert(offsetof(ConfigV3, Colours) == 273 && offsetof(ConfigV3, WindowPositions) == 310);

struct ConfigV4 {
  uint8_t Unused0 = 0;
  uint8_t ConfigByteA = 0;
  uint8_t ConfigByteB = 0;
  uint8_t Unused3 = 0;
  CountedString<67> DataPath;
  CountedString<31> PrinterFileName;
  CountedString<31> StartListingCodes;
  CountedString<31> ResetCodes;
  CountedString<31> ReturnLabelCodes;
  CountedString<31> MailingLabelCodes;
  CountedString<31> PrinterText6;
  CountedString<31> EnvelopeCodes;
  uint8_t PauseBetweenPages = 0;
  uint8_t SupportFormfeed = 0;
  uint8_t PhonePrintMode = 0;
  uint8_t PhonePrintFormat = 0;
  char PrefixChar1 = 0;
  uint8_t Unused301 = 0;
  int16_t EnvelopeLeftMargin = 0;
  int16_t FormLength = 0;
  int16_t EnvelopeTopMargin = 0;
  char PrefixChar2 = 0;
  uint8_t CarriedOption = 0;
  uint8_t Unused310 = 0;
  uint8_t SnowCheck = 0;
  uint8_t DirectVideo = 0;  // 1 = text straight into video memory, 0 = through the video services
  uint8_t Unused313 = 0;
  std::array<uint8_t, kColoursV4> Colours{};
  std::array<WindowPosition, 6> WindowPositions{};
  uint8_t ConfigByteC = 0;
  uint8_t Unused369 = 0;
  uint8_t ConfigByteD = 0;
  uint8_t Unused371 = 0;
  CountedString<67> ConfigText;
  uint8_t ConfigByteE = 0;
  char DecimalPoint = 0;        // what the amount formatter puts for the decimal point
  char ThousandsSeparator = 0;  // and between groups of three digits
  uint8_t Unused443 = 0;
};
static_assert(sizeof(ConfigV4) == 444);
static_assert(offsetof(ConfigV4, ConfigByteA) == 1 && offsetof(ConfigV4, ConfigByteB) == 2);
static_assert(offsetof(ConfigV4, DataPath) == 4 && offsetof(ConfigV4, PrinterFileName) == 72);
static_assert(offsetof(ConfigV4, StartListingCodes) == 104 &&
              offsetof(ConfigV4, ResetCodes) == 136);
static_assert(offsetof(ConfigV4, ReturnLabelCodes) == 168);
static_assert(offsetof(ConfigV4, MailingLabelCodes) == 200);
static_assert(offsetof(ConfigV4, PrinterText6) == 232 && offsetof(ConfigV4, EnvelopeCodes) == 264);
static_assert(offsetof(ConfigV4, PauseBetweenPages) == 296);
static_assert(offsetof(ConfigV4, SupportFormfeed) == 297);
static_assert(offsetof(ConfigV4, PhonePrintMode) == 298);
static_assert(offsetof(ConfigV4, PhonePrintFormat) == 299);
static_assert(offsetof(ConfigV4, PrefixChar1) == 300);
static_assert(offsetof(ConfigV4, EnvelopeLeftMargin) == 302 &&
              offsetof(ConfigV4, FormLength) == 304);
static_assert(offsetof(ConfigV4, EnvelopeTopMargin) == 306);
static_assert(offsetof(ConfigV4, PrefixChar2) == 308 && offsetof(ConfigV4, CarriedOption) == 309);
static_assert(offsetof(ConfigV4, SnowCheck) == 311 && offsetof(ConfigV4, DirectVideo) == 312);
static_assert(offsetof(ConfigV4, Colours) == 314 && offsetof(ConfigV4, WindowPositions) == 356);
static_assert(offsetof(ConfigV4, ConfigByteC) == 368 && offsetof(ConfigV4, ConfigByteD) == 370);
static_assert(offsetof(ConfigV4, ConfigText) == 372 && offsetof(ConfigV4, ConfigByteE) == 440);
static_assert(offsetof(ConfigV4, DecimalPoint) == 441);
static_assert(offsetof(ConfigV4, ThousandsSeparator) == 442);

#pragma pack(pop)

// The version a control file's size marks: 2 for a whole number (at least one) of 65-byte
// records, 3 for 46 bytes, 4 for 44 bytes; 0 for any other size.
int ControlFileVersion(uint64_t bytes);

// The defaults of a version-4 configuration. DataPath is `currentDirectory` ending in "/" (the
// host's form of a directory text that ends in a backslash); SnowCheck and DirectVideo are the
// screen's current settings, which the caller knows.
void ConfigV4Defaults(ConfigV4& config, std::string_view currentDirectory, bool snowCheck,
                      bool directVideo);

// The version-4 colour table made from the version-3 one: the 37 entries keep their order and
// the new entries 8, 13, 23, 36 and 41 are 0.
std::array<uint8_t, kColoursV4> SpreadColoursV4(const std::array<uint8_t, kColoursV3>& v3);

}  // namespace tb
