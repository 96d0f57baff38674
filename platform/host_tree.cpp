/*
 * Copies, removes, renames and writes host files so that the result survives a crash: data is
 * synced first, then the directory holding the changed name. MakeHostDirectory and MakeHostLink
 * sync nothing themselves. The functions that change the tree return an empty string on success,
 * otherwise a path with the reason, and stop at the first failure without undoing what was done.
 */
#include "platform/host_tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tb {

namespace fs = std::filesystem;

namespace {

std::string Failure(const std::string& path, int error) {
  return path + ": " + std::strerror(error);
}

std::string SyncPath(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Failure(path, errno);
  const int synced = fsync(fd);
  // Saved before close, which may change errno.
  const int error = errno;
  close(fd);
  return synced == 0 ? "" : Failure(path, error);
}

std::string CopyFileDurably(const std::string& from, const std::string& to) {
  std::error_code error;
  if (!fs::copy_file(from, to, fs::copy_options::none, error)) return to + ": " + error.message();
  return SyncPath(to);
}

// Looks at the entry itself, so a symbolic link is not followed; it ends the copy with an error,
// as a pipe would.
std::string CopyEntry(const fs::directory_entry& entry, const std::string& to) {
  std::error_code error;
  const fs::file_status status = entry.symlink_status(error);
  if (error) return entry.path().string() + ": " + error.message();
  if (fs::is_directory(status)) return CopyTreeDurably(entry.path().string(), to);
  if (fs::is_regular_file(status)) return CopyFileDurably(entry.path().string(), to);
  return entry.path().string() + ": neither a file nor a directory; it is not copied";
}

}  // namespace

// The mkdir fails when the target exists, so a copy never merges into an older tree. A directory
// is synced after its entries are in it, and its parent after that.
std::string CopyTreeDurably(const std::string& from, const std::string& to) {
  if (mkdir(to.c_str(), 0755) != 0) return Failure(to, errno);
  std::error_code error;
  fs::directory_iterator it(from, error);
  if (error) return from + ": " + error.message();
  for (const fs::directory_entry& entry : it) {
    const std::string target = (fs::path(to) / entry.path().filename()).string();
    if (std::string failure = CopyEntry(entry, target); !failure.empty()) return failure;
  }
  if (std::string failure = SyncPath(to); !failure.empty()) return failure;
  return SyncPath(HostParent(to));
}

std::string RemoveTree(const std::string& path) {
  std::error_code error;
  fs::remove_all(path, error);
  if (error) return path + ": " + error.message();
  return SyncPath(HostParent(path));
}

std::string RenameDurably(const std::string& from, const std::string& to) {
  // rename would silently replace an existing file, so the target is checked first.
  if (HostPathExists(to)) return to + ": is already there";
  if (rename(from.c_str(), to.c_str()) != 0) return Failure(from, errno);
  if (std::string failure = SyncPath(HostParent(to)); !failure.empty()) return failure;
  return SyncPath(HostParent(from));
}

std::string WriteTextDurably(const std::string& path, const std::string& text) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failure(path, errno);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, so EIO is reported for it.
      const int error = n < 0 ? errno : EIO;
      close(fd);
      return Failure(path, error);
    }
    done += static_cast<size_t>(n);
  }
  const bool synced = fsync(fd) == 0;
  const int error = errno;
  // close stands first in the condition so that it runs even after a failed sync, whose error is
  // then the one reported.
  if (close(fd) != 0 || !synced) return Failure(path, synced ? errno : error);
  return SyncPath(HostParent(path));
}

std::string MakeHostDirectory(const std::string& path) {
  return mkdir(path.c_str(), 0755) == 0 ? "" : Failure(path, errno);
}

std::string MakeHostLink(const std::string& target, const std::string& link) {
  return symlink(target.c_str(), link.c_str()) == 0 ? "" : Failure(link, errno);
}

// A link is not followed, so one whose target is missing still counts as there.
bool HostPathExists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

bool HostIsDirectory(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool HostDirectoryIsEmpty(const std::string& path) {
  std::error_code error;
  return HostIsDirectory(path) && fs::is_empty(path, error) && !error;
}

// Follows links, and gives -1 when the path cannot be examined.
long long HostDevice(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_dev) : -1;
}

// Works on the text alone: "a/b" gives "a", "/a" gives "/" and "a" gives ".".
std::string HostParent(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Links in the part of the path that exists are resolved and a missing rest is kept; if that
// fails, the path is only tidied as text.
std::string HostAbsolute(const std::string& path) {
  std::error_code error;
  std::string text = fs::weakly_canonical(fs::absolute(path, error), error).string();
  if (error) text = fs::absolute(path).lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace tb
