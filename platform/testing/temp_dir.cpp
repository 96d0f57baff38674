/*
 * Makes a uniquely named directory, enters it if asked, and removes it on destruction; the helpers
 * below work on host files directly. The working directory belongs to the whole process, so nested
 * entered directories must end in the reverse order of their making. Most failures become
 * exceptions, but HostFileExists answers false when the host reports an error.
 */
#include "platform/testing/temp_dir.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "platform/join_path.h"

namespace tb {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

TempDir::TempDir(Enter enter) {
  const char* base = getenv("TMPDIR");
  // An empty TMPDIR counts as unset. Trailing slashes go next, so "/var/tmp/" gives
  // "/var/tmp/tb-test-" and the unique ending.
  std::string pattern = (base != nullptr && *base != '\0') ? base : "/tmp";
  while (pattern.size() > 1 && pattern.back() == '/') pattern.pop_back();
  pattern += "/tb-test-XXXXXX";
  // mkdtemp writes the unique letters over the X's, so it needs a writable buffer that ends in a
  // null byte.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) Fail("cannot make a temporary directory " + pattern);
  path_ = name.data();
  if (enter == Enter::kYes) {
    std::error_code error;
    previous_ = std::filesystem::current_path(error).string();
    if (error || chdir(path_.c_str()) != 0) {
      // No destructor runs for an object whose constructor throws, so the new directory is removed
      // here.
      std::filesystem::remove_all(path_, error);
      Fail("cannot enter " + path_);
    }
  }
}

TempDir::~TempDir() {
  // Goes back first, so that the process does not stand in the directory being deleted.
  if (!previous_.empty()) (void)chdir(previous_.c_str());
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::PathOf(std::string_view relative) const { return JoinPath(path_, relative); }

void WriteFileBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) Fail("cannot create " + path);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("cannot write " + path);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot open " + path);
  // These iterators take the bytes as they are; formatted reading would skip white space.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool HostFileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

void MakeHostDirectories(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  // The reason is in `error` here, not in errno.
  if (error) throw std::runtime_error("cannot make " + path + ": " + error.message());
}

std::set<std::string> HostEntries(const std::string& directory) {
  std::set<std::string> names;
  // Throws std::filesystem::filesystem_error, itself a std::runtime_error, when the directory
  // cannot be opened.
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace tb
