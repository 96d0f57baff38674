/*
 * Loads whole files of fixed-length records and names what is wrong with them. ReadRecordBytes
 * does the work for the typed ReadRecords as well: it opens and measures the file, then reads it
 * from start to end. The remaining helpers test paths, bound a header's count and convert amounts.
 */
#include "tools/tbdump/summary_files.h"

#include <cmath>
#include <cstdint>

#include "isam/keyed_format.h"
#include "platform/file_system.h"
#include "platform/record_file.h"
#include "platform/result_codes.h"
#include "tui/io_error_text.h"

namespace tb::dump {

bool FileExists(const std::string& path) {
  uint8_t attributes = 0;
  // A path whose attributes cannot be had is neither a file nor a directory, so both tests answer
  // false for it.
  return GetFileAttributes(path, attributes) == kOk && (attributes & kAttrDirectory) == 0;
}

bool IsDirectory(const std::string& path) {
  uint8_t attributes = 0;
  return GetFileAttributes(path, attributes) == kOk && (attributes & kAttrDirectory) != 0;
}

namespace {

bool CheckKeyedHeader(const std::string& path, const std::vector<uint8_t>& record0,
                      uint32_t recordLength, Problems& problems) {
  const HeaderRec header = HeaderFromBytes(record0);
  if (header.RecLen == recordLength) return true;
  problems.Add(path, "its keyed-file header gives records of " + std::to_string(header.RecLen) +
                         " bytes, not " + std::to_string(recordLength));
  return false;
}

}  // namespace

bool ReadRecordBytes(const std::string& path, uint32_t recordLength, bool keyed,
                     std::vector<std::vector<uint8_t>>& records, Problems& problems) {
  records.clear();
  RecordFile file;
  uint32_t count = 0;
  uint64_t bytes = 0;
  int code = file.Open(path, recordLength, FileAccess::kReadOnly);
  if (code == kOk) code = file.Size(count);
  if (code == kOk) code = file.ByteSize(bytes);
  if (code != kOk) {
    problems.Add(path, "cannot be read: " + IOErrorWording(code));
    return false;
  }
  // A partial record at the end is reported but does not stop the read: 250 bytes in records of
  // 100 report a tail of 50.
  if (bytes % recordLength != 0) {
    problems.Add(path, "ends in " + std::to_string(bytes % recordLength) +
                           " bytes that are no whole record of " + std::to_string(recordLength));
  }
  if (keyed && count == 0) {
    problems.Add(path, "has no keyed-file header record");
    return false;
  }
  std::vector<uint8_t> record(recordLength);
  for (uint32_t n = 0; n < count; ++n) {
    // A failure midway returns false but leaves the records read before it in place for the
    // caller.
    if (code = file.Read(record.data()); code != kOk) {
      problems.Add(path,
                   "record " + std::to_string(n) + " cannot be read: " + IOErrorWording(code));
      return false;
    }
    if (keyed && n == 0) {
      if (!CheckKeyedHeader(path, record, recordLength, problems)) return false;
      continue;
    }
    int32_t status = 0;
    // In a keyed file the status is the first four bytes of a record. For a plain file it stays 0,
    // so each record is kept.
    if (keyed) std::memcpy(&status, record.data(), sizeof status);
    if (status == 0) records.push_back(record);
  }
  return true;
}

size_t CountedEnd(const std::string& path, int64_t count, size_t records, Problems& problems) {
  if (count < 0) {
    problems.Add(path, "its record count, " + std::to_string(count) + ", is below zero");
    return 0;
  }
  if (count <= static_cast<int64_t>(records)) return static_cast<size_t>(count);
  problems.Add(path, "its record count, " + std::to_string(count) + ", goes beyond its " +
                         std::to_string(records) + " records");
  return records;
}

int64_t Cents(const Real6& amount) {
  const double cents = amount.ToDouble() * 100.0;
  // The limit lies a little below the int64 maximum of about 9.22e18, so what reaches llround
  // fits; larger amounts are clamped.
  constexpr double kLimit = 9.0e18;  // beyond what an int64 holds; no book holds such an amount
  if (cents >= kLimit) return INT64_MAX;
  if (cents <= -kLimit) return INT64_MIN;
  // Rounding, not truncating, matters here: a product that falls just short of 29 gives 29, where
  // a cast would give 28.
  return std::llround(cents);
}

}  // namespace tb::dump
