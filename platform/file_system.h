// The directory services: finding, renaming, replacing and deleting files, directories, the
// working directory, full paths, the environment.
// The common rules of the file services (paths, result codes, the file back end): files.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result_codes.h"

namespace tb {

// Directory entry attributes, as DOS numbers them.
enum FileAttribute : uint8_t {
  kAttrReadOnly = 0x01,
  kAttrHidden = 0x02,
  kAttrSystem = 0x04,
  kAttrVolumeLabel = 0x08,
  kAttrDirectory = 0x10,
  kAttrArchive = 0x20,
};

struct FoundEntry {
  std::string name;  // the on-disk spelling
  uint8_t attributes = 0;
  uint64_t size = 0;
};

// Finds the first entry matching `pattern` (its last component may hold the wildcards * and ?).
// As DOS does: ordinary files are always found; hidden and system files only when `attributes`
// asks for them, directories only when it holds kAttrDirectory, the volume label only with
// kAttrVolumeLabel alone (the host has none, so that search finds nothing). Among several matches
// the exact spelling comes first, then the names in byte order; "." and ".." are never found.
// kFileNotFound when nothing matches a name without wildcards, kNoMoreFiles when nothing matches
// a pattern with wildcards, kPathNotFound when a directory on the way is missing.
ResultCode FindFirst(std::string_view pattern, uint8_t attributes, FoundEntry& found);
// Attributes of an existing entry: kAttrDirectory for a directory, kAttrArchive for a regular
// file, kAttrSystem for anything else (device, pipe, socket); a file the owner may not write reads
// as kAttrReadOnly, a name starting with "." as kAttrHidden. kFileNotFound when it is missing.
ResultCode GetFileAttributes(std::string_view path, uint8_t& attributes);

// Renames the entry `from` matches to `to`, which may be in another directory; the new name is
// spelt as `to` gives it, so a change of case alone is a rename. kAccessDenied when `to` names
// another existing entry, kNotSameDevice when the host cannot move it (another file system).
// The change is made durable (the directories are synced).
ResultCode RenameFile(std::string_view from, std::string_view to);
// Renames `from` to `to` in one step, replacing an existing file `to` (whose on-disk spelling the
// new entry takes): a crash leaves either the old file or the new one under `to`, never neither.
// Make `from` durable (Commit) before calling it. A directory on either side gives kAccessDenied.
ResultCode ReplaceFile(std::string_view from, std::string_view to);
// As ReplaceFile, but the directory is not synced: the swap is durable once CommitDirectory of
// `to`'s directory (or a FileSystemCommit) has returned. For many replacements made durable
// together, at the cost of one sync instead of one each.
ResultCode ReplaceFileLater(std::string_view from, std::string_view to);
// Makes the entries of the directory `path` durable: the files created, renamed or deleted in it.
ResultCode CommitDirectory(std::string_view path);
// Deletes a file (kAccessDenied for a directory), durably.
ResultCode DeleteFile(std::string_view path);
// As DeleteFile, but the directory is not synced: the deletion is durable once CommitDirectory of
// its directory has returned. For many deletions made durable with one sync.
ResultCode DeleteFileLater(std::string_view path);
// kAccessDenied when an entry of that name (in any case) exists.
ResultCode MakeDirectory(std::string_view path);
// A directory of the program's own under that name, for its work files: an existing directory is
// kept with what it holds; a file, or a symbolic link to anything, of that name (in any case) is
// replaced by a new, empty directory, never followed.
ResultCode MakeWorkDirectory(std::string_view path);
// kCannotRemoveCurrentDir for the working directory, kAccessDenied when it is not empty.
ResultCode RemoveDirectory(std::string_view path);
// Changes the working directory ("current directory of the default drive"). A path with a drive
// letter gives kInvalidDrive: the host has no drives to select.
ResultCode SetCurrentDirectory(std::string_view path);
// The working directory as a host path without a trailing "/" (but "/" for the root).
ResultCode GetCurrentDirectory(std::string& path);
// The full host path of `path`, made absolute from the working directory, "." and ".." folded,
// each existing component spelt as on disk (the first missing one and those after it as given).
// An empty path gives the working directory; a drive letter kPathNotFound.
ResultCode ExpandFullPath(std::string_view path, std::string& full);
// The same; `asSpelt` tells whether every component of the full path names an existing entry
// spelt exactly as given (no case folded), the working directory's own components included.
ResultCode ExpandFullPath(std::string_view path, std::string& full, bool& asSpelt);

// The value of an environment variable, or nothing when it is not set.
std::optional<std::string> GetEnvironment(std::string_view name);

}  // namespace tb
