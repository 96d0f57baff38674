#include "upgrade23/checked_io.h"

#include "tui/io_check.h"

namespace tb {

void Check(int code, std::string_view fileName) { CheckIO(code, fileName); }

std::string InDataDirectory(std::string_view dataPath, std::string_view name) {
  std::string path(dataPath);
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  return path + std::string(name);
}

}  // namespace tb
