// Opening a file by its DOS name: the common first step of RecordFile, ByteFile and TextFile.
#pragma once

#include <string>
#include <string_view>

#include "platform/result_codes.h"

namespace tb {

class BufferedFile;

// The intents that make a file (the create and the open-or-create ones) make it in its own
// directory: an existing symbolic link of that name is removed and a new file made in its place,
// never written through. The intents that open an existing file follow a link to it, as they do
// a link in the directories on the way.
enum class OpenIntent {
  kExistingReadWrite,
  kExistingReadOnly,
  kExistingAppend,  // write only, every write at the end (text files)
  kExistingDevice,  // write only, truncated: a device (a printer) or what stands in for one
  kCreateOrTruncate,
  kCreateOrTruncateWriteOnly,  // text files, which never read back what they write
  kOpenOrCreate,               // an existing file as it is, else a new one
};

struct HostFileTarget {
  std::string hostPath;       // the entry to open: its on-disk spelling when it exists
  std::string hostDirectory;  // the directory holding it ("" = the working directory)
  bool createsEntry = false;  // no entry of that name (in any case) exists yet
  int flags = 0;              // open(2) flags for the intent
};

// Resolves `path` for `intent`: kFileNotFound when an existing file is wanted and there is none,
// kAccessDenied when the name is a directory, the resolution's code otherwise. For an intent that
// makes a file, a symbolic link of that name is removed here (the new file then counts as a new
// entry), and the flags refuse to follow a link planted before the open (which then fails).
ResultCode ResolveFileTarget(std::string_view path, OpenIntent intent, HostFileTarget& target);
// Makes the directory entries of `hostDirectory` durable (after a create, rename or delete).
// Failures are dropped: the change itself has been made, and some file systems cannot sync a
// directory.
void SyncHostDirectory(const std::string& hostDirectory);

// The durable commit of a record or byte file: its data and length, then, once, the directory
// entry of a file that this handle created (`syncDirectory` is cleared when that is done).
ResultCode CommitHostFile(BufferedFile& file, const std::string& hostDirectory,
                          bool& syncDirectory);

}  // namespace tb
