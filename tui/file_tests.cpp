#include "tui/file_tests.h"

#include <string>

#include "platform/dos_path.h"
#include "platform/files.h"

namespace tb {

bool FileExists(std::string_view name) {
  FoundEntry found;
  return FindFirst(name, kAttrArchive, found) == kOk;
}

void DeleteFileIfExists(std::string_view name) {
  FoundEntry found;
  if (FindFirst(name, kAttrArchive, found) != kOk) return;
  // A delete takes no wildcards, so a pattern deletes nothing, as it never did. Otherwise the
  // entry the search found is deleted, which is the one FileExists meant even where a directory
  // of the same name in another case sorts before it.
  if (HasWildcards(name)) return;
  const size_t separator = name.find_last_of("/\\");
  std::string path(separator == name.npos ? std::string_view() : name.substr(0, separator + 1));
  (void)DeleteFile(path + found.name);
}

}  // namespace tb
