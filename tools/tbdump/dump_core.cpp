#include "tools/tbdump/dump_core.h"

#include "data/record_io.h"
#include "platform/result_codes.h"

namespace tb::dump {

int Source::Open(const std::string& path, uint32_t recordLength) {
  recordLength_ = recordLength;
  if (int code = file_.Open(path, recordLength); code != kOk) return code;
  if (int code = file_.Size(records_); code != kOk) return code;
  return file_.ByteSize(bytes_);
}

bool Source::ReadRaw(uint32_t n, void* buffer) {
  return n < records_ && file_.Seek(n) == kOk && file_.Read(buffer) == kOk;
}

Table::Table(std::ostream& out, std::vector<Column> columns)
    : out_(out), columns_(std::move(columns)) {}

void Table::Header() {
  std::vector<std::string> titles;
  for (const Column& c : columns_) titles.push_back(c.title);
  Row(titles);
  size_t width = 0;
  for (const Column& c : columns_) width += c.width + 2;
  out_ << std::string(width > 2 ? width - 2 : 0, '-') << '\n';
}

void Table::Row(const std::vector<std::string>& cells) {
  std::string line;
  for (size_t i = 0; i < cells.size() && i < columns_.size(); ++i) {
    if (i > 0) line += "  ";
    const bool last = i + 1 == columns_.size();
    line +=
        last && !columns_[i].right ? cells[i] : Pad(cells[i], columns_[i].width, columns_[i].right);
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  out_ << line << '\n';
}

void Field(std::ostream& out, const std::string& name, const std::string& value) {
  out << "  " << Pad(name + ":", 22) << value << '\n';
}

uint32_t RecordsAnnounced(View& view, int64_t announced, const std::string& what) {
  const uint32_t available = view.source.Records();
  const uint32_t bounded = BoundedCount(announced, available);
  if (announced > available) {
    view.report.Problem("the header counts " + std::to_string(announced) + " records with " + what +
                        ", beyond the file's end: it holds " + std::to_string(available));
  }
  if (announced < 1) {
    view.report.Problem("the header counts " + std::to_string(announced) +
                        " records: not even the header itself");
  }
  return bounded;
}

}  // namespace tb::dump
