/*
 * Stops the run on failed file operations and negative header counts, and builds paths inside the
 * data directory.
 */
#include "upgrade23/checked_io.h"

#include "platform/result_codes.h"
#include "tui/io_check.h"

namespace tb {

void Check(int code, std::string_view fileName) { CheckIO(code, fileName); }

uint32_t AnnouncedCount(int16_t count, std::string_view fileName) {
  if (count < 0) Check(kDiskReadError, fileName);
  return static_cast<uint32_t>(count);
}

std::string InDataDirectory(std::string_view dataPath, std::string_view name) {
  std::string path(dataPath);
  // "data" and "Bills.Fil" give "data/Bills.Fil"; an empty path leaves the name alone.
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  return path + std::string(name);
}

}  // namespace tb
