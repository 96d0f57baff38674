/*
 * Finds the installation's settings file, tells its version by its size alone, and copies its
 * record into the summary. Both record layouts pass through the same two templates, so they must
 * offer the same field names. The summary's config stays empty when the file is missing, of
 * another size or unreadable; the last two leave a problem.
 */
#include "tools/tbdump/summary_config.h"

#include <vector>

#include "data/control_config.h"
#include "platform/file_system.h"
#include "platform/join_path.h"
#include "tools/tbdump/text.h"

namespace tb::dump {

namespace {

template <typename Config>
ConfigSummary FromConfig(const Config& c) {
  ConfigSummary s;
  s.dataPath = Display(c.DataPath.View());
  s.printerFileName = Display(c.PrinterFileName.View());
  s.startListingCodes = Display(c.StartListingCodes.View());
  s.resetCodes = Display(c.ResetCodes.View());
  s.returnLabelCodes = Display(c.ReturnLabelCodes.View());
  s.mailingLabelCodes = Display(c.MailingLabelCodes.View());
  s.envelopeCodes = Display(c.EnvelopeCodes.View());
  // Any non-zero value counts as on.
  s.pauseBetweenPages = c.PauseBetweenPages != 0;
  s.supportFormfeed = c.SupportFormfeed != 0;
  s.phonePrintMode = c.PhonePrintMode;
  s.phonePrintFormat = c.PhonePrintFormat;
  s.envelopeLeftMargin = c.EnvelopeLeftMargin;
  s.formLength = c.FormLength;
  s.envelopeTopMargin = c.EnvelopeTopMargin;
  return s;
}

template <typename Config>
std::optional<ConfigSummary> Read(const std::string& path, Problems& problems) {
  std::vector<Config> records;
  // A failed read has already named its problem; the test for no records keeps records[0] within
  // bounds.
  if (!ReadRecords(path, false, records, problems) || records.empty()) return std::nullopt;
  return FromConfig(records[0]);
}

}  // namespace

void ReadConfig(const std::string& dir, Summary& summary, Problems& problems) {
  std::string path = JoinPath(dir, "TB/TB.CFG");
  if (!FileExists(path)) path = JoinPath(dir, "TB.CFG");
  if (!FileExists(path)) return;
  FoundEntry found;
  // A failed search counts as 0 bytes, which fits neither layout and so ends in the problem below.
  const uint64_t bytes = FindFirst(path, 0, found) == kOk ? found.size : 0;
  if (bytes == sizeof(ConfigV3)) {
    summary.config = Read<ConfigV3>(path, problems);
  } else if (bytes == sizeof(ConfigV4)) {
    summary.config = Read<ConfigV4>(path, problems);
  } else {
    problems.Add(path, "is " + std::to_string(bytes) + " bytes long, neither the " +
                           std::to_string(sizeof(ConfigV3)) + " of version 3 nor the " +
                           std::to_string(sizeof(ConfigV4)) + " of version 4");
    return;
  }
  if (summary.config) {
    // FromConfig sees only the record, so the path and version are added here, once the read has
    // succeeded.
    summary.config->path = path;
    summary.config->version = bytes == sizeof(ConfigV3) ? 3 : 4;
  }
}

}  // namespace tb::dump
