/*
 * Expands a typed directory to a full path; a failure returns the typed text, a case-only match
 * startDir's spelling unless asSpelt.
 */
#include "upgrade23/data_directory.h"

#include "platform/dos_path.h"
#include "platform/files.h"

namespace tb {

std::string DirectoryMeant(std::string_view typed, const std::string& startDir) {
  std::string full;
  bool asSpelt = false;
  if (ExpandFullPath(typed, full, asSpelt) != kOk) return std::string(typed);
  if (!asSpelt && EqualIgnoringCase(full, startDir)) return startDir;
  return full;
}

}  // namespace tb
