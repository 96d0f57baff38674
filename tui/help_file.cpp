#include "tui/help_file.h"

namespace tb {
namespace {

constexpr size_t kPageHeaderSize = 3;

// The text of a page, record after record.
class PageText {
 public:
  PageText(RecordFile& file, uint32_t record) : file_(file), record_(record) {}

  int ReadFirstRecord(uint16_t& textLength, bool& lastPage) {
    const int code = ReadRecord();
    if (code != kOk) return code;
    textLength = static_cast<uint16_t>(buffer_[0] | buffer_[1] << 8);
    lastPage = buffer_[2] != 0;
    at_ = kPageHeaderSize;
    return kOk;
  }

  // The next text byte; `more` tells whether bytes of the text remain after it, in which case a
  // used-up record is followed by the next one.
  int Take(uint8_t& byte, bool more) {
    byte = buffer_[at_++];
    if (at_ < kHelpRecordLength || !more) return kOk;
    ++record_;
    at_ = 0;
    return ReadRecord();
  }

  // The record the text reached: the last one it touched.
  uint32_t Record() const { return record_; }

 private:
  int ReadRecord() {
    const int code = file_.Seek(record_);
    return code != kOk ? code : file_.Read(buffer_.data());
  }

  RecordFile& file_;
  uint32_t record_;
  std::array<uint8_t, kHelpRecordLength> buffer_{};
  size_t at_ = 0;
};

std::string Switch(uint8_t attribute) { return std::string{'\0', static_cast<char>(attribute)}; }

// Appends to a line buffer what fits whole: a colour switch is never cut in two.
void Append(std::string& line, const std::string& bytes) {
  if (line.size() + bytes.size() <= kHelpLineBufferSize) line += bytes;
}

}  // namespace

int ReadHelpIndex(RecordFile& file, HelpIndexRec& index) {
  std::array<uint8_t, kHelpRecordLength * 2> bytes{};
  int code = file.Seek(0);
  if (code == kOk) code = file.Read(bytes.data());
  if (code == kOk) code = file.Read(bytes.data() + kHelpRecordLength);
  if (code != kOk) return code;
  for (int k = 0; k < kHelpIndexEntries; ++k) {
    index[k] = static_cast<uint16_t>(bytes[2 * k] | bytes[2 * k + 1] << 8);
  }
  return kOk;
}

int ReadHelpPage(RecordFile& file, uint32_t record, const HelpAttributes& attributes,
                 HelpPage& page) {
  page = HelpPage{};
  PageText text(file, record);
  uint16_t textLength = 0;
  int code = text.ReadFirstRecord(textLength, page.LastPage);
  if (code != kOk) return code;
  const std::string firstSwitch = Switch(attributes[0]);
  uint32_t consumed = 0;
  while (consumed < textLength) {
    std::string line = firstSwitch;
    uint8_t byte = 0;
    do {
      ++consumed;
      code = text.Take(byte, consumed < textLength);
      if (byte >= 1 && byte <= 3) {
        Append(line, Switch(attributes[byte - 1]));
      } else if (byte != kHelpLineEnd) {
        Append(line, std::string(1, static_cast<char>(byte)));
      }
      if (code != kOk) {
        page.Lines.push_back(line);
        return code;
      }
    } while (byte != kHelpLineEnd && consumed < textLength);
    page.Lines.push_back(line);
  }
  page.NextRecord = text.Record() + 1;
  return kOk;
}

}  // namespace tb
