// Whole directory trees on the host, for moving an installation's books as one piece: a durable
// copy, a removal, a rename made durable, and small durable text files. Each returns an empty
// text on success, else a message that names the path and what the host said.
#pragma once

#include <string>

namespace tb {

// Copies the directory `from` to `to`, which must not exist yet: directories and regular files
// only (anything else, a link included, fails the copy and names it). Every file and directory
// written is made durable before this returns.
std::string CopyTreeDurably(const std::string& from, const std::string& to);

// Removes `path` and everything below it; a missing path is no failure.
std::string RemoveTree(const std::string& path);

// Renames `from` to `to` (same file system, `to` must not exist) and makes the change durable in
// both parent directories.
std::string RenameDurably(const std::string& from, const std::string& to);

// Writes `text` to `path` (replaced if there) and makes the file and its directory durable.
std::string WriteTextDurably(const std::string& path, const std::string& text);

// Makes the directory `path` (its parent must exist).
std::string MakeHostDirectory(const std::string& path);
// Makes `link` a symbolic link to `target`, for a read-only view of folders kept elsewhere.
std::string MakeHostLink(const std::string& target, const std::string& link);

// Whether `path` exists (as anything) on the host.
bool HostPathExists(const std::string& path);
// Whether `path` is a directory (not through a link).
bool HostIsDirectory(const std::string& path);
// Whether `path` is a directory that holds nothing.
bool HostDirectoryIsEmpty(const std::string& path);
// The device of `path`'s file system, or -1 when it cannot be told.
long long HostDevice(const std::string& path);
// The directory that holds the absolute `path` ("/" for "/" and what is right below it).
std::string HostParent(const std::string& path);
// `path` made absolute, its links resolved, without a final "/" (but "/" itself).
std::string HostAbsolute(const std::string& path);

}  // namespace tb
