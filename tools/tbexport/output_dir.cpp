/*
 * Makes the output folder ready and writes whole files into it. Both functions return an empty
 * string on success and otherwise a message for the user. PrepareOutputDir belongs before the
 * first WriteOutputFile, which does not check for itself that the folder lies outside the
 * installation.
 */
#include "tools/tbexport/output_dir.h"

#include <algorithm>

#include "platform/byte_file.h"
#include "platform/file_system.h"
#include "platform/join_path.h"
#include "tui/io_error_text.h"

namespace tb::exporter {

namespace {

constexpr size_t kWriteChunk = 32 * 1024;  // below the file layer's largest single write

// The slash test keeps a mere common beginning from matching: "/books/out" lies within "/books",
// "/books2" does not.
bool Within(const std::string& path, const std::string& dir) {
  return path == dir || (path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 &&
                         (dir.back() == '/' || path[dir.size()] == '/'));
}

}  // namespace

std::string PrepareOutputDir(const std::string& outDir, const std::string& installation) {
  std::string out, books;
  // Both are expanded first, so that a relative and a full spelling of a folder compare alike.
  if (ExpandFullPath(outDir, out) != kOk || ExpandFullPath(installation, books) != kOk) {
    return outDir + ": the folder cannot be found";
  }
  if (Within(out, books)) return outDir + " lies in the installation, which is only read";
  uint8_t attributes = 0;
  if (GetFileAttributes(outDir, attributes) == kOk) {
    return (attributes & kAttrDirectory) != 0 ? "" : outDir + " is a file, not a folder";
  }
  const ResultCode code = MakeDirectory(outDir);
  return code == kOk ? "" : outDir + " cannot be made: " + IOErrorWording(code);
}

std::string WriteOutputFile(const std::string& outDir, const std::string& name,
                            const std::string& content) {
  const std::string path = JoinPath(outDir, name);
  ByteFile file;
  ResultCode code = file.Create(path);
  // 70000 bytes go out as 32768, 32768 and 4464; empty content skips the loop and still gives a
  // file.
  for (size_t at = 0; code == kOk && at < content.size(); at += kWriteChunk) {
    code = file.Write(content.data() + at, std::min(kWriteChunk, content.size() - at));
  }
  if (code == kOk) code = file.Commit();
  // Closed even after a failure, but the first error is the one reported.
  const ResultCode closed = file.Close();
  if (code == kOk) code = closed;
  return code == kOk ? "" : path + " cannot be written: " + IOErrorWording(code);
}

}  // namespace tb::exporter
