/*
 * Tells a control file's version from its length alone and prepares version-4 configuration data,
 * either a record of defaults or a colour table carried over from version 3; the functions share
 * no state and touch no file.
 */
#include "data/control_config.h"

#include <string>

namespace tb {

namespace {

std::string Blanks(size_t count) { return std::string(count, ' '); }

}  // namespace

int ControlFileVersion(uint64_t bytes) {
  if (bytes == sizeof(ControlV3)) return 3;
  if (bytes == sizeof(ControlV4)) return 4;
  // The lower bound keeps an empty file out, since 0 also divides evenly by 65.
  if (bytes >= kControlV2RecLen && bytes % kControlV2RecLen == 0) return 2;
  return 0;
}

void ConfigV4Defaults(ConfigV4& config, std::string_view currentDirectory, bool snowCheck,
                      bool directVideo) {
  // Must come first: fields not assigned below, such as the colours and window positions, are left
  // zero by it.
  config = ConfigV4{};
  config.ConfigByteA = 1;
  config.ConfigByteB = 2;
  std::string dataPath(currentDirectory);
  // The empty test guards back(), which is undefined on an empty string; an empty directory
  // becomes "/".
  if (dataPath.empty() || (dataPath.back() != '/' && dataPath.back() != '\\')) dataPath += '/';
  config.DataPath.Assign(dataPath);
  // Four letters and 27 blanks fill all 31 characters.
  config.PrinterFileName.Assign("LPT1" + Blanks(27));
  for (auto* codes : {&config.StartListingCodes, &config.ResetCodes, &config.ReturnLabelCodes,
                      &config.MailingLabelCodes, &config.PrinterText6, &config.EnvelopeCodes}) {
    codes->Assign(Blanks(31));
  }
  config.PhonePrintMode = 1;
  config.PhonePrintFormat = 1;
  config.PrefixChar1 = 'T';
  config.EnvelopeLeftMargin = 40;
  config.FormLength = 66;
  config.EnvelopeTopMargin = 8;
  config.PrefixChar2 = 'B';
  config.CarriedOption = 2;
  config.SnowCheck = snowCheck ? 1 : 0;
  config.DirectVideo = directVideo ? 1 : 0;
  config.ConfigText.Assign(Blanks(67));
  config.DecimalPoint = '.';
  config.ThousandsSeparator = ',';
}

std::array<uint8_t, kColoursV4> SpreadColoursV4(const std::array<uint8_t, kColoursV3>& v3) {
  // Runs of version-3 entries and where each run starts in version 4; the gaps between the
  // runs (8, 13, 23, 36, 41) are the entries version 4 added.
  struct Run {
    size_t from, count, to;
  };
  // The counts add up to 37; entry 12, for example, lands at 14 and entry 36 at 40.
  static constexpr Run kRuns[] = {{0, 8, 0}, {8, 4, 9}, {12, 9, 14}, {21, 12, 24}, {33, 4, 37}};
  std::array<uint8_t, kColoursV4> v4{};
  for (const Run& run : kRuns) {
    for (size_t k = 0; k < run.count; ++k) v4[run.to + k] = v3[run.from + k];
  }
  return v4;
}

}  // namespace tb
