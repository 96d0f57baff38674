// What every view of a file shares: the file read record by record, the list of problems found
// on the way, and a plain table writer.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "data/counted_string.h"
#include "platform/files.h"
#include "tools/tbdump/file_kind.h"
#include "tools/tbdump/text.h"

namespace tb::dump {

// Problems with a file, told to the user after the table. A damaged file is still shown as far
// as it can be read.
class Report {
 public:
  void Problem(std::string text) { problems_.push_back(std::move(text)); }
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  std::vector<std::string> problems_;
};

// The file being shown: whole records of one length, and what trails them.
class Source {
 public:
  // Opens `path` with records of `recordLength` bytes; the platform's result code.
  int Open(const std::string& path, uint32_t recordLength);
  uint32_t Records() const { return records_; }
  uint64_t Bytes() const { return bytes_; }
  uint32_t RecordLength() const { return recordLength_; }
  // Bytes after the last whole record.
  uint64_t TailBytes() const { return bytes_ - uint64_t{records_} * recordLength_; }
  // Reads record `n` into `buffer` (RecordLength() bytes); false when it cannot be read.
  bool ReadRaw(uint32_t n, void* buffer);
  template <typename Rec>
  bool Read(uint32_t n, Rec& out) {
    static_assert(std::is_trivially_copyable_v<Rec>);
    if (sizeof(Rec) != recordLength_) return false;
    return ReadRaw(n, &out);
  }

 private:
  RecordFile file_;
  uint32_t recordLength_ = 0;
  uint32_t records_ = 0;
  uint64_t bytes_ = 0;
};

// Everything a view writes to.
struct View {
  std::ostream& out;
  Report& report;
  Source& source;
  const FileKind& kind;
  const Layout& layout;
  const std::vector<uint8_t>& head;  // the file's first bytes, whole records or not

  // The counted string for a table; a stored length above the capacity is a problem.
  template <int N>
  std::string Text(const CountedString<N>& s, uint32_t record, const char* field) {
    if (s.length > N) {
      report.Problem("record " + std::to_string(record) + ": " + field + " holds length " +
                     std::to_string(s.length) + ", above its capacity " + std::to_string(N) +
                     " (shown cut to " + std::to_string(N) + ")");
    }
    return Counted(s);
  }
};

struct Column {
  std::string title;
  size_t width;
  bool right = false;
};

// A table of fixed columns; the last column is not padded, so that long texts end the line.
class Table {
 public:
  Table(std::ostream& out, std::vector<Column> columns);
  void Header();
  void Row(const std::vector<std::string>& cells);

 private:
  std::string Line(const std::vector<std::string>& cells) const;

  std::ostream& out_;
  std::vector<Column> columns_;
};

// "1 record", "12 records".
std::string Records(uint64_t count);

// A key: value line of a record shown field by field.
void Field(std::ostream& out, const std::string& name, const std::string& value);

// Reads a record that is the file's header of version 2 (count and settings); its problems go to
// the report. False when the file has no record 0.
template <typename Header>
bool ReadHeader(View& view, Header& header) {
  if (view.source.Records() == 0 || !view.source.Read(0, header)) {
    view.report.Problem("the file has no whole header record");
    return false;
  }
  return true;
}

// The end of the records a header announces: `count` is the header's count as it stands, `end`
// the records it stands for from record 0 on, the header included. A count below zero, or an end
// beyond the file's, is damage and a problem of the report; the end returned is bounded by the
// file (0 for a count below zero), so that what the file holds is still shown. `what` says what
// the records are, for the message.
uint32_t RecordsAnnounced(View& view, int64_t count, int64_t end, const std::string& what);

}  // namespace tb::dump
