/*
 * Passes the result of the platform's replace to Check, under the name the caller wants reported.
 */
#include "upgrade23/file_replacement.h"

#include "platform/files.h"
#include "upgrade23/checked_io.h"

namespace tb {

void ReplaceWithWorkFile(std::string_view work, std::string_view target,
                         std::string_view reportAs) {
  Check(ReplaceFile(work, target), reportAs);
}

}  // namespace tb
