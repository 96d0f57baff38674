/*
 * Turns a header's signed record count into an unsigned one; unchecked, -1 would become
 * 4294967295.
 */
#include "upgrade23/announced_count.h"

#include "platform/result_codes.h"
#include "tui/io_check.h"

namespace tb {

uint32_t AnnouncedCount(int16_t count, std::string_view fileName) {
  if (count < 0) CheckIO(kDiskReadError, fileName);
  return static_cast<uint32_t>(count);
}

}  // namespace tb
