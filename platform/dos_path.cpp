/*
 * Finds the host file that a DOS-style path means, where the host's names may differ from it in
 * case. ResolveDosPath turns backslashes into slashes, splits the path and walks it from the left,
 * matching names against the directory reached so far; leading components must be directories,
 * while the last may be missing. An empty directory string stands for the current directory. The
 * wildcard and directory-list helpers work on text alone.
 */
#include "platform/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

#include "platform/join_path.h"
#include "platform/result_codes.h"

namespace tb {
namespace {

char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsHostDirectory(const std::string& hostPath) {
  struct stat st;
  return stat(hostPath.empty() ? "." : hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The parts are views into `path`, whose characters must outlive them; empty parts drop out, so
// "/a//b/" gives "a" and "b".
std::vector<std::string_view> SplitComponents(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// "*" and "?" matching with the letters folded; "*" backtracks to its latest position only, which
// is enough for patterns without character classes.
bool MatchGlob(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0;
  size_t starAt = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      starName = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      // The latest star takes one more character and matching resumes after it: "*ab" on "aab"
      // fails at the second "a", then matches from there.
      p = starAt + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool StartsWithDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

std::string WithHostSeparators(std::string_view path) {
  std::string host(path);
  for (char& c : host) {
    if (c == '\\') c = '/';
  }
  return host;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

bool HasWildcards(std::string_view name) { return name.find_first_of("*?") != name.npos; }

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  if (MatchGlob(pattern, name)) return true;
  // As in DOS, a trailing ".*" also accepts a name with no dot: "READ*.*" fails on "README" above,
  // then succeeds here as "READ*".
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == name.npos) {
    return MatchGlob(pattern.substr(0, pattern.size() - 2), name);
  }
  return false;
}

std::vector<std::string> SplitDirectoryList(std::string_view list) {
  std::vector<std::string> directories;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find_first_of(";:", start);
    if (end == std::string_view::npos) end = list.size();
    if (end > start) directories.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  return directories;
}

std::optional<std::string> MatchDirectoryEntry(const std::string& directory,
                                               std::string_view name) {
  struct stat st;
  // A name spelled exactly as on the host wins without a scan; lstat lets a dangling link count as
  // an entry.
  if (lstat(JoinPath(directory, name).c_str(), &st) == 0) return std::string(name);
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = readdir(dir)) {
    std::string_view candidate = entry->d_name;
    if (candidate == "." || candidate == "..") continue;
    // Among names differing only in case the smallest in byte order wins, so the order readdir
    // gives does not matter: "README" beats "readme".
    if (EqualIgnoringCase(candidate, name) && (!best || candidate < *best)) {
      best = std::string(candidate);
    }
  }
  closedir(dir);
  return best;
}

std::string ResolvedPath::Host() const {
  if (name.empty()) return directory.empty() ? "." : directory;
  return JoinPath(directory, name);
}

ResultCode ResolveDosPath(std::string_view path, ResolvedPath& resolved) {
  resolved = ResolvedPath{};
  if (path.empty()) return kFileNotFound;
  // A NUL would cut the path short in the host calls, which take C strings.
  if (path.find('\0') != path.npos || StartsWithDriveLetter(path)) return kPathNotFound;
  const std::string host = WithHostSeparators(path);
  // `parts` points into `host`, which must stay unchanged while the walk runs.
  const std::vector<std::string_view> parts = SplitComponents(host);
  std::string directory = host[0] == '/' ? "/" : "";
  if (parts.empty()) {  // the root itself
    resolved.directory = directory;
    resolved.exists = resolved.isDirectory = true;
    return kOk;
  }
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    std::string next;
    if (parts[i] == "." || parts[i] == "..") {
      next = JoinPath(directory, parts[i]);
    } else {
      std::optional<std::string> match = MatchDirectoryEntry(directory, parts[i]);
      if (!match) return kPathNotFound;
      next = JoinPath(directory, *match);
    }
    if (!IsHostDirectory(next)) return kPathNotFound;
    directory = std::move(next);
  }
  const std::string_view last = parts.back();
  resolved.directory = directory;
  resolved.givenName = std::string(last);
  std::optional<std::string> match;
  if (last == "." || last == "..") {
    match = std::string(last);
  } else {
    match = MatchDirectoryEntry(directory, last);
  }
  // A missing last component is no error: the name is kept as given, so the result can still name
  // a path that is not there yet.
  resolved.name = match ? *match : std::string(last);
  if (match) {
    struct stat st;
    // stat comes first so that a link is judged by its target; the lstat fallback counts a
    // dangling link as existing, but not as a directory.
    resolved.exists =
        stat(resolved.Host().c_str(), &st) == 0 || lstat(resolved.Host().c_str(), &st) == 0;
    resolved.isDirectory = resolved.exists && S_ISDIR(st.st_mode);
  }
  return kOk;
}

}  // namespace tb
