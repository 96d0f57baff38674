#include "upgrade34/main_program_search.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_path.h"
#include "platform/files.h"
#include "platform/join_path.h"
#include "upgrade34/conversion_log.h"

namespace tb {
namespace {

constexpr std::string_view kProgramFile = "TB.EXE";

// An existing ordinary file: the search finds neither directories nor volume labels.
bool IsProgramFile(const std::string& path) {
  FoundEntry entry;
  return FindFirst(path, 0, entry) == kOk && (entry.attributes & kAttrDirectory) == 0;
}

// The current directory first, then each directory of `list`.
std::optional<std::string> SearchList(std::string_view list) {
  if (IsProgramFile(std::string(kProgramFile))) return std::string(kProgramFile);
  for (const std::string& directory : SplitDirectoryList(list)) {
    // A directory written the DOS way, with a backslash at its end, still names the same file
    // once joined; no entry of the list ends in ":", the list's own separator.
    std::string candidate = JoinPath(directory, kProgramFile);
    if (IsProgramFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> SearchEverywhere() {
  if (auto found = SearchList("")) return found;
  for (std::string_view variable : {"PATH", "TB"}) {
    if (auto found = SearchList(GetEnvironment(variable).value_or(""))) return found;
  }
  return std::nullopt;
}

}  // namespace

void FindMainProgram() {
  std::optional<std::string> found = SearchEverywhere();
  std::string full;
  if (!found || ExpandFullPath(*found, full) != kOk) {
    LogMessage("Cannot find TB file", kLogError);
    EndRun();
  }
  Run34().programDir = full.substr(0, full.find_last_of('/') + 1);
}

}  // namespace tb
