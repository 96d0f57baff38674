/*
 * Converts the configuration file in the program directory to version 4, telling the versions
 * apart by file size alone. A file of version 4 size is logged and left as it is, so a repeated
 * run passes through. Otherwise the record is read whole, converted in memory, written to a work
 * file and then put in place of the original. Any failure on the way ends the run.
 */
#include <string>

#include "data/control_config.h"
#include "data/control_files.h"
#include "platform/files.h"
#include "tui/file_tests.h"
#include "tui/screen.h"
#include "upgrade34/conversion_log.h"
#include "upgrade34/converters.h"
#include "upgrade34/file_replacement.h"
#include "upgrade34/read_exactly.h"
#include "upgrade34/settings_conversion.h"

namespace tb {
namespace {

constexpr uint64_t kConfigV3Size = sizeof(ConfigV3);
constexpr uint64_t kConfigV4Size = sizeof(ConfigV4);

// Every failure of TB.CFG ends the run: no year directory is touched before it is converted.
void CheckOrEnd(int code, const std::string& path) {
  CheckLogIo(code, path);
  if (code != kOk) EndRun();
}

}  // namespace

void ConvertConfigV4() {
  Upgrade34Run& run = Run34();
  const std::string path = run.programDir + std::string(kConfigFileName);
  if (!FileExists(path)) {
    LogMessage("Cannot find " + path, kLogError);
    EndRun();
  }

  ByteFile file;
  CheckOrEnd(file.Open(path, FileAccess::kReadOnly), path);
  uint64_t size = 0;
  CheckOrEnd(file.Size(size), path);
  if (size != kConfigV3Size) {
    (void)file.Close();  // read only: a failed close loses nothing
    if (size == kConfigV4Size) {
      LogMessage("Converted " + path, kLogComment);
      return;
    }
    LogMessage("Unexpected File Size " + path, kLogError);
    EndRun();
  }

  LogMessage("Processing " + path, kLogComment);
  ConfigV3 v3;
  CheckOrEnd(ReadExactly(file, &v3, sizeof v3), path);
  (void)file.Close();  // read only: a failed close loses nothing
  const ConfigV4 v4 = ConfigV4From(v3, run.startDir, Screen().DirectVideo);
  // The work file lies in the same directory as the original, which stays untouched until the new
  // contents are completely written.
  const std::string work = run.programDir + "TB.New";
  int code = WriteConfigV4(work, v4);
  CheckLogIo(code, path);
  if (code != kOk) {
    // Removes what was written so far, so that a failed write leaves only the version 3 file.
    DeleteFileIfExists(work);
    EndRun();
  }
  if (!ReplaceWithWorkFile(work, path, path)) EndRun();
}

}  // namespace tb
