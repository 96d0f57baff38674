// DOS names on the host's file system.
//
// The kit's programs speak of files as DOS did: "\" separates directories, a name may start with
// a drive letter, and case does not matter. Here "\" counts as "/", a path that starts with a
// drive letter and a colon names a drive the host does not have, and every component is matched
// case-insensitively: an exact match first, else the first case-insensitive match in the byte
// order of the names. A name that matches nothing keeps the spelling the program gave it, so a
// new file is created under that spelling while an existing one is reused under its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result_codes.h"

namespace tb {

// True when `path` starts with a letter and a colon ("C:", "a:\DATA").
bool StartsWithDriveLetter(std::string_view path);
// `path` with every "\" turned into "/".
std::string WithHostSeparators(std::string_view path);
// Equality of two names with the ASCII letters folded; other bytes must be equal.
bool EqualIgnoringCase(std::string_view a, std::string_view b);
// Whether `name` matches `pattern`, whose "*" stands for any run of bytes and "?" for one byte,
// ignoring case. As on DOS, a pattern ending in ".*" also matches a name without an extension
// ("*.*" matches every name, "TB.*" matches "TB").
bool MatchesWildcard(std::string_view pattern, std::string_view name);
bool HasWildcards(std::string_view name);
// The directories of a list such as PATH or TB, split on ";" and on ":", empty entries dropped.
std::vector<std::string> SplitDirectoryList(std::string_view list);

// The entry of host directory `directory` ("" for the working directory) that `name` names: the
// exact spelling when it exists, else the first case-insensitive match in byte order.
std::optional<std::string> MatchDirectoryEntry(const std::string& directory, std::string_view name);

// A DOS path resolved on the host.
struct ResolvedPath {
  std::string directory;  // host directory holding the entry ("" = the working directory)
  std::string name;       // on-disk spelling when it exists, else as given; "" for "/" or "."
  std::string givenName;  // the last component as the program spelt it
  bool exists = false;
  bool isDirectory = false;

  std::string Host() const;  // directory and name joined: the path to hand to the host
};

// Resolves `path`. Fails with kPathNotFound when it starts with a drive letter, holds a NUL
// byte, or a directory on the way is missing (or is no directory), and with kFileNotFound when
// it is empty. The last component need not exist (`exists` tells). Components "." and ".." are
// left to the host; a trailing separator is ignored.
ResultCode ResolveDosPath(std::string_view path, ResolvedPath& resolved);

}  // namespace tb
