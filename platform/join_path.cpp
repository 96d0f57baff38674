/*
 * Builds the joined path; the empty check guards back(), undefined on an empty string.
 */
#include "platform/join_path.h"

namespace tb {

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

}  // namespace tb
