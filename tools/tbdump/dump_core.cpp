/*
 * Holds the shared work of the views: reading a file by record number, laying out table rows and
 * name-value lines, and limiting the count a header announces to the records the file has. Damage
 * found in that count goes to the view's Report, and the showing goes on.
 */
#include "tools/tbdump/dump_core.h"

#include <algorithm>

#include "platform/result_codes.h"

namespace tb::dump {

int Source::Open(const std::string& path, uint32_t recordLength) {
  recordLength_ = recordLength;
  if (int code = file_.Open(path, recordLength); code != kOk) return code;
  // Size gives whole records and ByteSize all bytes; TailBytes() needs both.
  if (int code = file_.Size(records_); code != kOk) return code;
  return file_.ByteSize(bytes_);
}

bool Source::ReadRaw(uint32_t n, void* buffer) {
  // The bound is tested first, so a record past the end is never sought.
  return n < records_ && file_.Seek(n) == kOk && file_.Read(buffer) == kOk;
}

Table::Table(std::ostream& out, std::vector<Column> columns)
    : out_(out), columns_(std::move(columns)) {}

void Table::Header() {
  std::vector<std::string> titles;
  for (const Column& c : columns_) titles.push_back(c.title);
  const std::string line = Line(titles);
  // The rule is as long as the title line; a longer text in the last column runs past it.
  out_ << line << '\n' << std::string(line.size(), '-') << '\n';
}

void Table::Row(const std::vector<std::string>& cells) { out_ << Line(cells) << '\n'; }

std::string Table::Line(const std::vector<std::string>& cells) const {
  std::string line;
  // Missing cells shorten the row, and cells beyond the columns are dropped.
  for (size_t i = 0; i < cells.size() && i < columns_.size(); ++i) {
    if (i > 0) line += "  ";
    const bool last = i + 1 == columns_.size();
    line +=
        last && !columns_[i].right ? cells[i] : Pad(cells[i], columns_[i].width, columns_[i].right);
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

void Field(std::ostream& out, const std::string& name, const std::string& value) {
  std::string line = "  " + Pad(name + ":", 22) + value;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  out << line << '\n';
}

std::string Records(uint64_t count) {
  return std::to_string(count) + (count == 1 ? " record" : " records");
}

uint32_t RecordsAnnounced(View& view, int64_t count, int64_t end, const std::string& what) {
  const uint32_t available = view.source.Records();
  if (count < 0) {
    view.report.Problem("the header's count is " + std::to_string(count) +
                        ", below zero: it names no records (" + what + ")");
    return 0;
  }
  if (end > available) {
    view.report.Problem("the header announces " + Records(static_cast<uint64_t>(end)) + " (" +
                        what + "), beyond the file's end: it holds " + Records(available));
  }
  if (end < 1) {
    view.report.Problem("the header announces " + std::to_string(end) +
                        " records: not even the header itself");
  }
  // The records shown are those of the count that the file holds.
  return static_cast<uint32_t>(std::clamp<int64_t>(end, 0, available));
}

}  // namespace tb::dump
