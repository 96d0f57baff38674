// The directory services of files.h: find-first, attributes, rename, delete, directories and
// full-path expansion.
#include "platform/file_system.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/dos_path.h"
#include "platform/file_backend.h"
#include "platform/host_errors.h"
#include "platform/join_path.h"
#include "platform/open_dos_file.h"

namespace tb {
namespace {

// Only a regular file can read as read-only, judged by the owner's write bit alone. A regular
// ".profile" of mode 0444 gives 0x20 | 0x01 | 0x02 = 0x23.
uint8_t AttributesOf(const struct stat& st, std::string_view name) {
  uint8_t attributes;
  if (S_ISDIR(st.st_mode)) {
    attributes = kAttrDirectory;
  } else if (S_ISREG(st.st_mode)) {
    attributes = kAttrArchive;
    if ((st.st_mode & S_IWUSR) == 0) attributes |= kAttrReadOnly;
  } else {
    attributes = kAttrSystem;
  }
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") attributes |= kAttrHidden;
  return attributes;
}

// stat, or lstat for a link that leads nowhere (found as a system entry, never opened).
bool StatEntry(const std::string& hostPath, struct stat& st) {
  // For a dangling link lstat fills st with the link itself, neither directory nor regular file,
  // so AttributesOf reports kAttrSystem.
  return stat(hostPath.c_str(), &st) == 0 || lstat(hostPath.c_str(), &st) == 0;
}

// An entry is found when every special attribute it has (hidden, system, directory) is asked for.
bool SearchFinds(uint8_t entry, uint8_t search) {
  constexpr uint8_t kSpecial = kAttrHidden | kAttrSystem | kAttrDirectory;
  // A hidden directory (0x12) searched with kAttrDirectory (0x10) leaves 0x02, so it is not found.
  // The archive and read-only bits are masked out and never hide an entry.
  return (entry & kSpecial & ~search) == 0;
}

// Compares device and inode through lstat, so a symbolic link is not taken for the entry it points
// to. An entry that cannot be read equals nothing.
bool SameEntry(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return lstat(a.c_str(), &sa) == 0 && lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Does not count as a file operation itself: its callers have already counted theirs.
ResultCode HostWorkingDirectory(std::string& path) {
  std::vector<char> buffer(256);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return ResultFromErrno(errno, HostCall::kDirectory);
    buffer.resize(buffer.size() * 2);
  }
  path = buffer.data();
  return kOk;
}

}  // namespace

// Splits the pattern at its last separator, resolves the directory part and lists that directory.
// Names are collected and ordered first, then checked for attributes one by one; `found` is
// written only on success.
ResultCode FindFirst(std::string_view pattern, uint8_t attributes, FoundEntry& found) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (pattern.empty()) return kFileNotFound;
  if (StartsWithDriveLetter(pattern) || pattern.find('\0') != pattern.npos) return kPathNotFound;
  const std::string host = WithHostSeparators(pattern);
  const size_t slash = host.rfind('/');
  const std::string namePattern = slash == host.npos ? host : host.substr(slash + 1);
  std::string directory;
  if (slash != host.npos) {
    ResolvedPath resolved;
    // For "/X" the part before the slash is empty, which ResolveDosPath would reject, so the root
    // is passed as "/".
    if (ResolveDosPath(slash == 0 ? "/" : std::string_view(host).substr(0, slash), resolved) ||
        !resolved.exists || !resolved.isDirectory) {
      return kPathNotFound;
    }
    directory = resolved.Host();
  }
  const ResultCode nothing = HasWildcards(namePattern) ? kNoMoreFiles : kFileNotFound;
  // The label test is an equality: 0x08 alone ends here, while 0x18 goes on as a directory search
  // in which the label bit has no effect.
  if (namePattern.empty() || attributes == kAttrVolumeLabel) return nothing;

  std::vector<std::string> matches;
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return ResultFromErrno(errno, HostCall::kDirectory);
  while (const dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (MatchesWildcard(namePattern, name)) matches.emplace_back(name);
  }
  closedir(dir);
  // readdir promises no order, so sorting makes the result repeatable. For the pattern "codes.fil"
  // that exact name goes ahead of "CODES.fil", though capitals sort first.
  std::sort(matches.begin(), matches.end(), [&](const std::string& a, const std::string& b) {
    if ((a == namePattern) != (b == namePattern)) return a == namePattern;
    return a < b;
  });
  for (const std::string& name : matches) {
    struct stat st;
    if (!StatEntry(JoinPath(directory, name), st)) continue;  // gone since the listing
    const uint8_t entryAttributes = AttributesOf(st, name);
    // An excluded entry does not end the search, even if it is the exact spelling; the next match
    // gets its turn.
    if (!SearchFinds(entryAttributes, attributes)) continue;
    found.name = name;
    found.attributes = entryAttributes;
    found.size = S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
    return kOk;
  }
  return nothing;
}

ResultCode GetFileAttributes(std::string_view path, uint8_t& attributes) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  ResolvedPath resolved;
  if (ResultCode code = ResolveDosPath(path, resolved)) return code;
  struct stat st;
  // The second test catches an entry that disappeared after it was resolved.
  if (!resolved.exists || !StatEntry(resolved.Host(), st)) return kFileNotFound;
  attributes = AttributesOf(st, resolved.name);
  return kOk;
}

namespace {

// Renames `from` to `to`; an existing `to` is an error unless `replace`, when the host's rename
// swaps the new file in for it in one step (keeping the spelling the old entry had on disk).
// With `sync`, the directories are synced before it returns.
ResultCode MoveEntry(std::string_view from, std::string_view to, bool replace, bool sync = true) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  ResolvedPath source, target;
  if (ResultCode code = ResolveDosPath(from, source)) return code;
  if (!source.exists || source.name.empty()) return kFileNotFound;
  // An empty `to` would come back as kFileNotFound, which here is kept for a missing source.
  if (ResultCode code = ResolveDosPath(to, target))
    return code == kFileNotFound ? kPathNotFound : code;
  if (target.givenName.empty() || target.givenName == "." || target.givenName == "..") {
    return kAccessDenied;
  }
  const std::string sourceHost = source.Host();
  // Starts from the spelling the caller gave. Renaming "codes.fil" to "CODES.FIL" resolves both to
  // one entry, skips the block below and so changes the case on disk.
  std::string targetHost = JoinPath(target.directory, target.givenName);
  if (target.exists && !SameEntry(sourceHost, target.Host())) {
    if (!replace || target.isDirectory || source.isDirectory) return kAccessDenied;
    targetHost = target.Host();
  }
  if (rename(sourceHost.c_str(), targetHost.c_str()) != 0) {
    return ResultFromErrno(errno, HostCall::kRename);
  }
  if (!sync) return kOk;
  // The directory that gains the name is synced before the one that loses it, so the removal is
  // not made durable ahead of the new entry. Within one directory a single sync covers both.
  SyncHostDirectory(target.directory);
  if (!SameEntry(source.directory.empty() ? "." : source.directory,
                 target.directory.empty() ? "." : target.directory)) {
    SyncHostDirectory(source.directory);
  }
  return kOk;
}

}  // namespace

ResultCode RenameFile(std::string_view from, std::string_view to) {
  return MoveEntry(from, to, false);
}

ResultCode ReplaceFile(std::string_view from, std::string_view to) {
  return MoveEntry(from, to, true);
}

ResultCode ReplaceFileLater(std::string_view from, std::string_view to) {
  return MoveEntry(from, to, true, false);
}

namespace {

// Deletes a file; with `sync`, its directory is synced before it returns.
ResultCode RemoveEntry(std::string_view path, bool sync) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  ResolvedPath resolved;
  if (ResultCode code = ResolveDosPath(path, resolved)) return code;
  if (!resolved.exists) return kFileNotFound;
  // An empty name means the path was "/" or ".", which has no entry to unlink.
  if (resolved.isDirectory || resolved.name.empty()) return kAccessDenied;
  if (unlink(resolved.Host().c_str()) != 0) return ResultFromErrno(errno, HostCall::kDelete);
  if (sync) SyncHostDirectory(resolved.directory);
  return kOk;
}

}  // namespace

ResultCode DeleteFile(std::string_view path) { return RemoveEntry(path, true); }

ResultCode DeleteFileLater(std::string_view path) { return RemoveEntry(path, false); }

ResultCode MakeDirectory(std::string_view path) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  ResolvedPath resolved;
  // Every resolution failure becomes kPathNotFound, including the kFileNotFound of an empty path.
  if (ResolveDosPath(path, resolved) != kOk) return kPathNotFound;
  if (resolved.exists) return kAccessDenied;
  if (mkdir(JoinPath(resolved.directory, resolved.givenName).c_str(), 0777) != 0) {
    return ResultFromErrno(errno, HostCall::kDirectory);
  }
  return kOk;
}

ResultCode MakeWorkDirectory(std::string_view path) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  ResolvedPath resolved;
  if (ResolveDosPath(path, resolved) != kOk) return kPathNotFound;
  if (resolved.name.empty()) return kAccessDenied;
  std::string host = JoinPath(resolved.directory, resolved.givenName);
  if (resolved.exists) {
    host = resolved.Host();
    struct stat st;
    // lstat, not stat: a link to a directory must not pass as the program's own directory. It
    // falls through to unlink, which removes the link and leaves its target alone.
    if (lstat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return kOk;
    if (unlink(host.c_str()) != 0) return ResultFromErrno(errno, HostCall::kDelete);
  }
  // `host` still holds the old entry's spelling: asking for "work" where a file "WORK" stood
  // creates the directory "WORK".
  if (mkdir(host.c_str(), 0777) != 0) return ResultFromErrno(errno, HostCall::kDirectory);
  return kOk;
}

ResultCode RemoveDirectory(std::string_view path) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  ResolvedPath resolved;
  if (ResolveDosPath(path, resolved) || !resolved.exists || !resolved.isDirectory) {
    return kPathNotFound;
  }
  const std::string host = resolved.Host();
  struct stat target, current;
  // Comparing device and inode recognises the working directory under any path that leads to it,
  // not just ".".
  if (stat(host.c_str(), &target) == 0 && stat(".", &current) == 0 &&
      target.st_dev == current.st_dev && target.st_ino == current.st_ino) {
    return kCannotRemoveCurrentDir;
  }
  if (rmdir(host.c_str()) != 0) return ResultFromErrno(errno, HostCall::kDirectory);
  return kOk;
}

ResultCode SetCurrentDirectory(std::string_view path) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  // Tested before resolving, because ResolveDosPath would report a drive letter as kPathNotFound.
  if (StartsWithDriveLetter(path)) return kInvalidDrive;
  ResolvedPath resolved;
  if (ResolveDosPath(path, resolved) || !resolved.exists || !resolved.isDirectory) {
    return kPathNotFound;
  }
  if (chdir(resolved.Host().c_str()) != 0) return ResultFromErrno(errno, HostCall::kDirectory);
  return kOk;
}

ResultCode GetCurrentDirectory(std::string& path) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  return HostWorkingDirectory(path);
}

// Leaves the counting to the overload it calls, so one call stays one operation.
ResultCode ExpandFullPath(std::string_view path, std::string& full) {
  bool asSpelt = false;
  return ExpandFullPath(path, full, asSpelt);
}

// Makes the path absolute, folds it as text, then respells it from the root down. `full` is
// written only on success, and `asSpelt` is false after any failure.
ResultCode ExpandFullPath(std::string_view path, std::string& full, bool& asSpelt) {
  asSpelt = false;
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (StartsWithDriveLetter(path) || path.find('\0') != path.npos) return kPathNotFound;
  std::string host = WithHostSeparators(path);
  if (host.empty() || host[0] != '/') {
    std::string cwd;
    if (ResultCode code = HostWorkingDirectory(cwd)) return code;
    host = JoinPath(cwd, host);
  }
  std::vector<std::string> parts;
  size_t start = 0;
  // "/a//b/../c" yields the parts "a" and "c". When no separator is left, `end` is the size and
  // `start` moves past it, which ends the loop.
  while (start <= host.size()) {
    size_t end = std::min(host.find('/', start), host.size());
    std::string part = host.substr(start, end - start);
    if (part == "..") {
      // At the root ".." is dropped, so "/.." gives "/". Links are not consulted: "link/.." folds
      // to the directory holding the link.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    start = end + 1;
  }
  std::string result = "/";
  bool matching = true;  // existing components take their on-disk spelling
  bool exact = true;
  for (const std::string& part : parts) {
    std::string spelt = part;
    if (matching) {
      // Looks in `result`, the prefix already respelt, so each lookup uses a directory name as it
      // stands on disk. After the first miss the lookups stop.
      std::optional<std::string> match = MatchDirectoryEntry(result, part);
      if (match) {
        spelt = *match;
      } else {
        matching = false;
      }
    }
    // One folded or missing component makes this false for good; the bare root has no components
    // and stays true.
    exact &= matching && spelt == part;
    result = JoinPath(result, spelt);
  }
  full = std::move(result);
  asSpelt = exact;
  return kOk;
}

std::optional<std::string> GetEnvironment(std::string_view name) {
  // The explicit length 2 puts the NUL into the set. Without that check "TB\0X" would be cut at
  // the NUL and look up "TB".
  if (name.empty() || name.find_first_of(std::string_view("=\0", 2)) != name.npos) {
    return std::nullopt;
  }
  const char* value = getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  // Copied, because later changes to the environment may overwrite what getenv points to. A
  // variable set to nothing gives an empty string, not nullopt.
  return std::string(value);
}

}  // namespace tb
