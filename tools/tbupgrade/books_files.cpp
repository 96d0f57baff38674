/*
 * Looks up, reads and rewrites single files of the books. Failures come back as values: reading
 * gives an empty result, rewriting a message with the path.
 */
#include "tools/tbupgrade/books_files.h"

#include "platform/byte_file.h"
#include "platform/file_system.h"
#include "platform/join_path.h"
#include "platform/result_codes.h"
#include "tui/io_error_text.h"

namespace tb::upgrade {

bool HasEntry(const std::string& dir, const std::string& name) {
  uint8_t attributes = 0;
  return GetFileAttributes(JoinPath(dir, name), attributes) == kOk &&
         (attributes & kAttrDirectory) == 0;
}

// An empty file gives 0, which differs from no value at all.
std::optional<uint64_t> EntrySize(const std::string& dir, const std::string& name) {
  if (!HasEntry(dir, name)) return std::nullopt;
  ByteFile file;
  uint64_t bytes = 0;
  if (file.Open(JoinPath(dir, name), FileAccess::kReadOnly) != kOk || file.Size(bytes) != kOk) {
    return std::nullopt;
  }
  return bytes;
}

std::string ReadSmallFile(const std::string& dir, const std::string& name) {
  if (!HasEntry(dir, name)) return "";
  ByteFile file;
  if (file.Open(JoinPath(dir, name), FileAccess::kReadOnly) != kOk) return "";
  // Anything beyond 64 KiB is dropped without notice; a shorter file is cut to the bytes actually
  // read.
  std::string bytes(64 * 1024, '\0');
  size_t read = 0;
  if (file.Read(bytes.data(), bytes.size(), read) != kOk) return "";
  bytes.resize(read);
  return bytes;
}

std::string RewriteFile(const std::string& dir, const std::string& name, const std::string& bytes) {
  const std::string path = JoinPath(dir, name);
  ByteFile file;
  ResultCode code = file.Open(path);
  if (code == kOk) code = file.Write(bytes.data(), bytes.size());
  if (code == kOk) code = file.Commit();
  // Close runs even after a failure, but its code counts only if all went well before, so the
  // first error is the one reported.
  const ResultCode closed = file.Close();
  if (code == kOk) code = closed;
  return code == kOk ? "" : path + ": " + IOErrorWording(code);
}

}  // namespace tb::upgrade
