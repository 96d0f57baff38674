#include "upgrade23/config_v3.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "platform/files.h"
#include "tui/default_colours.h"
#include "tui/file_tests.h"
#include "tui/io_check.h"
#include "tui/list_windows.h"
#include "tui/message_area.h"
#include "tui/print_channel.h"
#include "tui/screen.h"
#include "tui/window_positions.h"
#include "upgrade23/field_copy.h"
#include "upgrade23/run_state.h"

namespace tb {

namespace {

template <int N>
void AssignPadded(CountedString<N>& field, std::string_view text) {
  std::string padded(text);
  padded.resize(N, ' ');
  field.Assign(padded);
}

std::string WorkingDirectory() {
  std::string current;
  (void)GetCurrentDirectory(current);  // the host's working directory; cannot fail usefully here
  return current;
}

bool EndsInSeparator(std::string_view path) {
  return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

// A directory text ending in "/" (unless it is full, as ChangeDirectory leaves it).
std::string WithFinalSeparator(std::string path) {
  if (!EndsInSeparator(path)) path += '/';
  return path;
}

void WriteDefaultConfig() {
  ConfigV3Defaults();
  HandConfigToLibrary();  // so that the live state WriteConfigV3 takes is that of the defaults
  WriteConfigV3();
}

// A longer file is not a version-3 configuration: the run stops before it could be cut.
void RefuseLongConfig(uint64_t bytes) {
  ShowMessage("Error on File: " + ConfigV3Path(),
              "Not a Version 3 configuration file (" + std::to_string(bytes) + " bytes).");
  AlarmAndStop();
}

// The texts of a damaged file within their fields, before the library takes them and before
// they are written back.
void ClampConfigLengths(ConfigV3& config) {
  ClampLength(config.DataPath);
  for (CountedString<31>* text :
       {&config.PrinterFileName, &config.StartListingCodes, &config.ResetCodes,
        &config.ReturnLabelCodes, &config.MailingLabelCodes, &config.EnvelopeCodes}) {
    ClampLength(*text);
  }
}

int WriteConfigBytes(ByteFile& file) {
  if (int code = file.Write(&Run23().config, sizeof(ConfigV3))) return code;
  if (int code = file.Commit()) return code;
  return file.Close();
}

// The first failure's code, or 0 once the work file has taken TB.CFG's place.
int ReplaceConfigThroughWorkFile() {
  const std::string work = ConfigV3WorkPath();
  ByteFile file;
  if (int code = file.Create(work)) return code;
  if (int code = WriteConfigBytes(file)) return code;
  return ReplaceFile(work, ConfigV3Path());
}

// The 322 bytes over the existing file's, made durable; the first failure's code.
int WriteConfigInPlace() {
  ByteFile file;
  if (int code = file.Open(ConfigV3Path())) return code;
  return WriteConfigBytes(file);
}

}  // namespace

std::string ConfigV3Path() { return Run23().programDir + "TB.CFG"; }
std::string ConfigV3WorkPath() { return Run23().programDir + "TB.NEW"; }

void ConfigV3Defaults() {
  ConfigV3& config = Run23().config;
  config = ConfigV3{};
  config.DataPath.Assign(WithFinalSeparator(WorkingDirectory()));
  AssignPadded(config.PrinterFileName, "LPT1");
  AssignPadded(config.StartListingCodes, "");
  AssignPadded(config.ResetCodes, "");
  AssignPadded(config.ReturnLabelCodes, "");
  AssignPadded(config.MailingLabelCodes, "");
  AssignPadded(config.EnvelopeCodes, "");
  config.PhonePrintMode = 1;
  config.PhonePrintFormat = 1;
  config.EnvelopeLeftMargin = 40;
  config.FormLength = 66;
  config.EnvelopeTopMargin = 8;
  config.CarriedOption = 2;
  config.SnowCheck = Screen().SnowCheck ? 1 : 0;
  // The colour set belongs to the defaults too: a short TB.CFG keeps these for the slots it
  // lacks, rather than slots of 0, black on black.
  const std::array<uint8_t, kColourSlots> libraryColours = Screen().Colours;
  SetDefaultColours();
  std::copy_n(Screen().Colours.begin(), kColoursV3, config.Colours.begin());
  Screen().Colours = libraryColours;
  config.WindowPositions = kDefaultWindowPositions;
}

void ReadConfigV3() {
  const std::string path = ConfigV3Path();
  {
    ByteFile probe;
    const int code = probe.Open(path, FileAccess::kReadOnly);
    (void)probe.Close();  // a probe, read only (or never opened)
    if (code == kFileNotFound) WriteDefaultConfig();
  }
  ByteFile file;
  CheckIO(file.Open(path, FileAccess::kReadOnly), path);
  uint64_t bytes = 0;
  CheckIO(file.Size(bytes), path);
  if (bytes > kConfigV3Bytes) RefuseLongConfig(bytes);
  // Read into a copy, so that the bytes past the end of a short file keep what the record held.
  std::array<uint8_t, sizeof(ConfigV3)> record;
  std::memcpy(record.data(), &Run23().config, record.size());
  size_t transferred = 0;
  CheckIO(file.Read(record.data(), record.size(), transferred), path);
  CheckIO(file.Close(), path);
  std::memcpy(&Run23().config, record.data(), record.size());
  ClampConfigLengths(Run23().config);

  HandConfigToLibrary();
  CountedString<67>& dataPath = Run23().config.DataPath;
  if (dataPath.Length() == 0) dataPath.Assign(WorkingDirectory());
  if (!EndsInSeparator(dataPath.View())) dataPath.Assign(dataPath.Str() + "/");
}

void WriteConfigV3() {
  TakeLiveStateIntoConfig();
  // The new bytes go to a work file made durable, which then takes the old file's place in one
  // step. Where that cannot be done (a directory that takes no new file, a full disk), the file
  // itself is written in place if it can be; otherwise the run stops on the first failure,
  // reported under TB.CFG's own name.
  const std::string path = ConfigV3Path();
  const int replaced = ReplaceConfigThroughWorkFile();
  if (replaced == kOk) return;
  DeleteFileIfExists(ConfigV3WorkPath());
  if (WriteConfigInPlace() != kOk) CheckIO(replaced, path);
}

void HandConfigToLibrary() {
  const ConfigV3& config = Run23().config;
  ScreenState& screen = Screen();
  ApplyWindowPositions(config.WindowPositions);
  screen.SnowCheck = config.SnowCheck != 0;
  std::copy_n(config.Colours.begin(), kColoursV3, screen.Colours.begin());
  BuildWindowLayouts();

  PrintState& printer = PrintChannel();
  printer.PrintFormfeedOk = config.SupportFormfeed != 0;
  printer.PrintPauseEnabled = config.PauseBetweenPages != 0;
  printer.PrintDeviceName = config.PrinterFileName;
}

void TakeLiveStateIntoConfig() {
  ConfigV3& config = Run23().config;
  config.SnowCheck = Screen().SnowCheck ? 1 : 0;
  config.WindowPositions = CurrentWindowPositions();
}

}  // namespace tb
