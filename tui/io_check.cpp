#include "tui/io_check.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/cell_memory.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos_path.h"
#include "platform/files.h"
#include "platform/join_path.h"
#include "platform/program_stop.h"
#include "tui/io_error_text.h"
#include "tui/message_area.h"
#include "tui/screen.h"

namespace tb {
namespace {

constexpr size_t kMaxShownNameLength = 81;
constexpr size_t kDirectoryCapacity = 67;

// The file's name as the error line shows it: up to the first character that is no printable
// ASCII (the end of a DOS name, a blank, a control or non-ASCII byte).
std::string ShownFileName(std::string_view name) {
  std::string shown;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 33 || byte > 126 || shown.size() == kMaxShownNameLength) break;
    shown += c;
  }
  return shown;
}

bool EndsWithSeparator(std::string_view path) {
  return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

// The program file counts when the host reports attributes for it and it is no directory.
bool IsProgramFile(const std::string& path) {
  uint8_t attributes = 0;
  if (GetFileAttributes(path, attributes) != kOk) return false;
  return (attributes & (kAttrDirectory | kAttrVolumeLabel)) == 0;
}

// One search: the file by itself, then in each directory of the list.
std::optional<std::string> SearchDirectories(const std::string& file,
                                             const std::vector<std::string>& directories) {
  if (IsProgramFile(file)) return file;
  for (const std::string& directory : directories) {
    const std::string candidate = JoinPath(directory, file);
    if (IsProgramFile(candidate)) return candidate;
  }
  return std::nullopt;
}

// The current directory is one directory, not a list: a ":" in its host name does not split it.
std::vector<std::string> CurrentDirectoryList() {
  std::string current;
  if (GetCurrentDirectory(current) != kOk) return {};
  return {current};
}

std::vector<std::string> EnvironmentList(std::string_view variable) {
  return SplitDirectoryList(GetEnvironment(variable).value_or(""));
}

std::optional<std::string> FindProgram(std::string_view name) {
  const std::string file = std::string(name) + ".EXE";
  for (const auto& list :
       {CurrentDirectoryList(), EnvironmentList("PATH"), EnvironmentList(name)}) {
    if (std::optional<std::string> found = SearchDirectories(file, list)) return found;
  }
  return std::nullopt;
}

}  // namespace

IOCheckState& IOCheck() {
  static IOCheckState state;
  return state;
}

void CheckIO(int resultCode, std::string_view fileName) {
  IOCheck().LastIOCode = static_cast<int16_t>(resultCode);
  if (resultCode == 0) return;
  IOErrorText(resultCode);
  ShowMessage("Error on File: " + ShownFileName(fileName), IOErrorMessage());
  AlarmAndStop();
}

void AlarmAndStop() {
  // The message must be on the terminal while the alarm sounds, not only when the program ends.
  PresentScreen(true);
  for (int i = 0; i < 6; ++i) {
    Beep(100, 600);
    Delay(300);
  }
  Delay(2000);
  SetCursorShape(1);
  throw ProgramStop{0};
}

void ChangeDirectory(CountedString<67>& dir) {
  std::string text = dir.Str();
  std::string target = text;
  if (text.size() > 3 && EndsWithSeparator(text)) target.pop_back();
  const int code = SetCurrentDirectory(target);
  if (!EndsWithSeparator(text) && text.size() < kDirectoryCapacity) dir.Assign(text + "/");
  IOCheck().LastIOCode = static_cast<int16_t>(code);
}

std::string LocateProgram(std::string_view name) {
  const std::optional<std::string> found = FindProgram(name);
  std::string full;
  if (!found || ExpandFullPath(*found, full) != kOk) ProgramNotFound(name);
  return full.substr(0, full.rfind('/') + 1);
}

void ProgramNotFound(std::string_view name) {
  ConsoleWindow(1, 1, kScreenColumns, kScreenRows);
  ConsoleGotoXY(1, 24);
  ConsoleWrite(std::string(name) + " file(s) not found.    ");
  ConsoleWriteLine("Please, follow installation procedure");
  ConsoleClearToEndOfLine();
  SetCursorShape(1);
  PresentScreen(true);
  throw ProgramStop{0};
}

}  // namespace tb
