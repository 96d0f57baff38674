// Which version of its kind a file is: from a version given on the command line, a keyed-file
// header, the file's size, the other files of its directory, and its version-2 header, in that
// order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/tbdump/file_kind.h"

namespace tb::dump {

struct Detection {
  const Layout* layout = nullptr;  // null when the version cannot be told (see error)
  uint32_t recordLength = 0;       // the records to read it in (an index file's from its header)
  uint64_t bytes = 0;              // the file's size
  std::vector<uint8_t> head;       // its first bytes
  std::string how;                 // how the version was told, for the listing
  std::string error;               // why not
  int openCode = 0;                // the platform's result code when the file cannot be read
};

Detection DetectLayout(const FileKind& kind, const std::string& path, int forcedVersion);
// The same on the first bytes of the file (`head`) and its size, with `directoryVersion` the
// version its directory tells (0: nothing).
Detection DetectLayoutOf(const FileKind& kind, const std::vector<uint8_t>& head, uint64_t bytes,
                         int forcedVersion, int directoryVersion);

// The version of the data in directory `dir`, told by the files that only one version has
// (Control.Fil by its size; Register.Fil, Accounts.Fil, Codes.fil, the inventory files and the
// control files of the fiscal-year directories below it); 0 when nothing tells.
int DirectoryVersion(const std::string& dir);

}  // namespace tb::dump
