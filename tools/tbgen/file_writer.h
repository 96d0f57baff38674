// Writing the files of a generated installation. A failed file operation throws WriteError with
// the file's path and the platform's result code; the program reports it and stops.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/files.h"

namespace tb::gen {

struct WriteError {
  std::string path;
  int code = 0;
  std::string why;  // said instead of the code's meaning when not empty
};

void MakeDir(const std::string& path);
// Creates (or truncates) the file and writes `count` bytes as its whole content.
void WriteWholeFile(const std::string& path, const void* bytes, size_t count);
// Appends `count` bytes at the end of an existing file.
void AppendToFile(const std::string& path, const void* bytes, size_t count);
// Adds a few bytes of a record that was never finished at the end of the file.
void AppendPartialRecord(const std::string& path);

// A record file written from its first record on, one record after the other.
class RecordWriter {
 public:
  RecordWriter(std::string path, uint32_t recordLength);
  template <typename Rec>
  void Append(const Rec& record) {
    static_assert(std::is_trivially_copyable_v<Rec>);
    AppendBytes(&record, sizeof(Rec));
  }
  uint32_t Records() const { return records_; }
  void Close();

 private:
  void AppendBytes(const void* bytes, size_t count);
  void Check(int code) const;

  RecordFile file_;
  std::string path_;
  uint32_t recordLength_;
  uint32_t records_ = 0;
};

}  // namespace tb::gen
