/*
 * Creates the directories and files of an installation and turns a failing result code into a
 * WriteError carrying the path. Whole files and appended bytes are opened, written and closed in
 * one call, while a RecordWriter keeps its file open between records until Close.
 */
#include "tools/tbgen/file_writer.h"

#include "platform/result_codes.h"

namespace tb::gen {

void MakeDir(const std::string& path) {
  if (int code = MakeDirectory(path); code != kOk) throw WriteError{path, code, {}};
}

void WriteWholeFile(const std::string& path, const void* bytes, size_t count) {
  ByteFile file;
  int code = file.Create(path);
  if (code == kOk) code = file.Write(bytes, count);
  // Closes even after a failed write. The first error is the one reported; a close error counts
  // only if all went well before.
  const int closeCode = file.IsOpen() ? file.Close() : kOk;
  if (code == kOk) code = closeCode;
  if (code != kOk) throw WriteError{path, code, {}};
}

void AppendToFile(const std::string& path, const void* bytes, size_t count) {
  ByteFile file;
  uint64_t size = 0;
  int code = file.Open(path);
  if (code == kOk) code = file.Size(size);
  // Moves to the end first, so that the existing content is kept.
  if (code == kOk) code = file.Seek(size);
  if (code == kOk) code = file.Write(bytes, count);
  const int closeCode = file.IsOpen() ? file.Close() : kOk;
  if (code == kOk) code = closeCode;
  if (code != kOk) throw WriteError{path, code, {}};
}

RecordWriter::RecordWriter(std::string path, uint32_t recordLength)
    : path_(std::move(path)), recordLength_(recordLength) {
  Check(file_.Create(path_, recordLength_));
}

void RecordWriter::AppendBytes(const void* bytes, size_t count) {
  // A record type of the wrong size is refused before anything is written, which keeps the file a
  // whole number of records.
  if (count != recordLength_) throw WriteError{path_, kInvalidAccessCode, {}};
  Check(file_.Write(bytes));
  ++records_;
}

// Call this after the last record: a failure in closing is reported only from here.
void RecordWriter::Close() { Check(file_.Close()); }

void RecordWriter::Check(int code) const {
  if (code != kOk) throw WriteError{path_, code, {}};
}

void AppendPartialRecord(const std::string& path) {
  static const char kTail[] = "\xC5\x07\x0C\x1FInterrupted";  // 15 bytes: a date, then a text
  // The 1 taken off is the literal's closing zero byte, which must not reach the file.
  AppendToFile(path, kTail, sizeof(kTail) - 1);
}

}  // namespace tb::gen
