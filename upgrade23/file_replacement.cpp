#include "upgrade23/file_replacement.h"

#include "platform/files.h"
#include "tui/file_tests.h"
#include "upgrade23/checked_io.h"

namespace tb {

void ReplaceWithWorkFile(std::string_view work, std::string_view target,
                         std::string_view renameReportAs) {
  if (FileExists(target)) Check(DeleteFile(target), target);
  Check(RenameFile(work, target), renameReportAs);
}

bool FinishReplacement(std::string_view work, std::string_view target, std::string_view reportAs) {
  if (FileExists(target) || !FileExists(work)) return false;
  Check(RenameFile(work, target), reportAs);
  return true;
}

}  // namespace tb
