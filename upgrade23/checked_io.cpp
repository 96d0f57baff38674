#include "upgrade23/checked_io.h"

#include "platform/program_stop.h"
#include "tui/io_error_text.h"
#include "tui/message_area.h"

namespace tb {

// STAND-IN until tui/io_check.h (CheckIO, AlarmAndStop) lands: the same two message lines and the
// same stop, without the alarm. Replace the body by CheckIO(code, fileName) then.
void Check(int code, std::string_view fileName) {
  if (code == 0) return;
  std::string shown;
  for (char c : fileName) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 33 || byte > 126 || shown.size() == 81) break;
    shown += c;
  }
  IOErrorText(code);
  ShowMessage("Error on File: " + shown, IOErrorMessage());
  throw ProgramStop{0};
}

std::string InDataDirectory(std::string_view dataPath, std::string_view name) {
  std::string path(dataPath);
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  return path + std::string(name);
}

}  // namespace tb
