/*
 * Finds, reads and measures single files for the checks. LoadPlain runs the steps in order and
 * gives up with nullopt once a file is absent or unreadable; the problem is by then in the report,
 * unless the file was optional and merely absent.
 */
#include "tools/tbdump/check_file.h"

#include <fstream>
#include <iterator>

#include "platform/dos_path.h"
#include "platform/join_path.h"

namespace tb::dump {

std::optional<FoundFile> FindFile(const CheckPlace& at, const std::string& name, bool required) {
  const std::optional<std::string> entry = MatchDirectoryEntry(at.dir, name);
  if (!entry) {
    if (required) at.report.File(JoinPath(at.shown, name), "missing");
    return std::nullopt;
  }
  return FoundFile{JoinPath(at.dir, *entry), JoinPath(at.shown, *entry)};
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const FoundFile& file, CheckReport& report) {
  std::ifstream in(file.path, std::ios::binary);
  std::vector<uint8_t> bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Reading through the buffer iterators does not set the stream's end or fail state, so an empty
  // file passes and a failed open is caught.
  if (!in || in.bad()) {
    report.File(file.shown, "cannot be read");
    return std::nullopt;
  }
  return bytes;
}

void CheckWholeRecords(const std::string& shown, uint64_t size, uint32_t recLen,
                       CheckReport& report) {
  // `recLen` must not be 0. An empty file passes as zero records.
  if (size % recLen == 0) return;
  const std::string part = "a part record of " + std::to_string(size % recLen) + " bytes";
  if (size < recLen) return report.File(shown, "holds only " + part);
  // Records count from 0: 250 bytes in records of 100 end in 50 bytes after record 1.
  report.File(shown, "ends in " + part + " after record " + std::to_string(size / recLen - 1) +
                         " (records of " + std::to_string(recLen) + " bytes)");
}

std::optional<PlainContents> LoadPlain(const CheckPlace& at, const std::string& name,
                                       uint32_t recLen, bool required) {
  const std::optional<FoundFile> file = FindFile(at, name, required);
  if (!file) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(*file, at.report);
  if (!bytes) return std::nullopt;
  // A part record is reported but the bytes are still returned; Count() leaves it out.
  CheckWholeRecords(file->shown, bytes->size(), recLen, at.report);
  return PlainContents{file->shown, std::move(*bytes), recLen};
}

}  // namespace tb::dump
