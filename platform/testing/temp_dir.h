// Test helpers for tests of every folder: a fresh temporary directory, and whole-file bytes for
// byte-exact comparisons. They use the host directly and throw std::runtime_error on failure,
// which a test reports; the kit's programs never use them.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace tb {

// A new empty directory under $TMPDIR (or /tmp), removed with everything in it at the end of
// its scope. Entered, it is the working directory meanwhile, and the previous one comes back.
class TempDir {
 public:
  enum class Enter { kNo, kYes };

  explicit TempDir(Enter enter = Enter::kNo);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }     // absolute, no trailing "/"
  std::string PathOf(std::string_view relative) const;  // JoinPath(Path(), relative)

 private:
  std::string path_;
  std::string previous_;  // working directory to return to; empty when not entered
};

// Writes `bytes` as the whole content of the host file `path`, creating or truncating it.
void WriteFileBytes(const std::string& path, std::string_view bytes);
// The whole content of the host file `path`.
std::string ReadFileBytes(const std::string& path);
// Whether the host has an entry at `path` (a link counts when its target exists).
bool HostFileExists(const std::string& path);
// Makes the host directory `path` and the missing ones above it.
void MakeHostDirectories(const std::string& path);
// The names of the entries of the host directory `directory` ("." and ".." left out).
std::set<std::string> HostEntries(const std::string& directory);

}  // namespace tb
