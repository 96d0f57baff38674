#include <string>

#include "data/control_config.h"
#include "data/control_files.h"
#include "platform/files.h"
#include "tui/file_tests.h"
#include "upgrade34/conversion_log.h"
#include "upgrade34/converters.h"
#include "upgrade34/file_replacement.h"
#include "upgrade34/read_exactly.h"
#include "upgrade34/settings_conversion.h"

namespace tb {
namespace {

const std::string kName(kControlFileName);
constexpr std::string_view kWorkName = "Control.New";

bool Checked(int code) {
  CheckLogIo(code, kName);
  return code == kOk;
}

}  // namespace

void ConvertControlV4() {
  if (!FileExists(kName)) {
    LogMessage("Cannot find " + kName, kLogComment);
    return;
  }

  ByteFile file;
  if (!Checked(file.Open(kName, FileAccess::kReadOnly))) return;
  uint64_t size = 0;
  if (!Checked(file.Size(size))) return;
  if (size != sizeof(ControlV3)) {
    (void)file.Close();  // read only: a failed close loses nothing
    if (size == sizeof(ControlV4)) {
      LogMessage("Converted " + kName + " file", kLogError);
    } else {
      // A file the kit does not recognise is reported and kept: deleting it could lose data.
      // It is a failure of the year's files: the year is not counted as converted, so that a
      // run after the file is put right converts it.
      LogMessage("Unexpected file size" + kName, kLogError);
      ++Run34().failuresLogged;
    }
    return;
  }

  LogMessage("Processing " + kName, kLogComment);
  ControlV3 v3;
  if (!Checked(ReadExactly(file, &v3, sizeof v3))) return;
  (void)file.Close();  // read only: a failed close loses nothing
  if (!Checked(WriteControlV4(kWorkName, ControlV4From(v3)))) {
    DeleteFileIfExists(kWorkName);
    return;
  }
  ReplaceWithWorkFile(kWorkName, kName, kName);
}

}  // namespace tb
