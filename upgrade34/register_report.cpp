#include "upgrade34/register_report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <unordered_map>

#include "tui/dates.h"
#include "tui/numbers.h"
#include "upgrade34/conversion_log.h"

namespace tb {
namespace {

constexpr int kDayMonthNameYear = 2;
constexpr char kStatusCharacter = ' ';
constexpr size_t kDatesKept = 4096;

// `value` right-aligned in `width` characters, appended to `line`.
void AppendRightAligned(RecordLine& line, uint32_t value, size_t width) {
  char digits[10];
  const size_t length = static_cast<size_t>(std::to_chars(digits, digits + 10, value).ptr - digits);
  if (length < width) line.Append(width - length, ' ');
  line.Append(std::string_view(digits, length));
}

// The date in day/month-name/year form. Registers hold few distinct dates, so each is formatted
// once; the text depends on nothing but the date's day, month and year.
const std::string& DateText(const DateRec& date) {
  static std::unordered_map<uint32_t, std::string> texts;
  const uint32_t key =
      uint32_t{static_cast<uint16_t>(date.Year)} << 16 | uint32_t{date.Month} << 8 | date.Day;
  auto found = texts.find(key);
  if (found == texts.end()) {
    if (texts.size() >= kDatesKept) texts.clear();  // nonsense dates do not pile up
    DateRec plain;
    plain.Year = date.Year;
    plain.Month = date.Month;
    plain.Day = date.Day;
    found = texts.emplace(key, FormatDate(plain, kDayMonthNameYear)).first;
  }
  return found->second;
}

// Description, then group right-aligned in 3, ":", item in 3 digits.
void AppendDescriptionAndCategory(RecordLine& line, const RegisterEntryV3& entry) {
  line.Append(entry.Description.View());
  line.Append(1, ' ');
  AppendRightAligned(line, entry.GroupNo, 3);
  const char item[4] = {':', static_cast<char>('0' + entry.ItemNo / 100),
                        static_cast<char>('0' + entry.ItemNo / 10 % 10),
                        static_cast<char>('0' + entry.ItemNo % 10)};
  line.Append(std::string_view(item, 4));
}

void AppendAmount(RecordLine& line, const Real6& value) {
  std::array<char, kMaxAmountText> text;
  const size_t length = FormatAmountTo(text, value, true, 10, 2, AmountSymbols{'.', ','});
  line.Append(std::string_view(text.data(), length));
}

}  // namespace

std::string_view MatchResultText(MatchResult result) {
  switch (result) {
    case kMatchNotFound:
      return "Could not find the corresponding matching record of ";
    case kMatchUnknownCategory:
      return "Unknown Group/Item Number ";
    case kMatchTransferIn:
      return "Transfers-IN processed before";
    case kMatchCardPayment:
      return "Credit Card payment processed before";
    case kMatchLoanPayment:
      return "Loan payment processed before";
    case kMatchWrite:
      break;
  }
  return "";
}

void RecordLine::Append(std::string_view part) {
  const size_t room = text_.size() - length_;
  const size_t taken = std::min(part.size(), room);  // the longest line has room to spare
  std::copy_n(part.data(), taken, text_.data() + length_);
  length_ += taken;
}

void RecordLine::Append(size_t count, char c) {
  const size_t taken = std::min(count, text_.size() - length_);
  std::fill_n(text_.data() + length_, taken, c);
  length_ += taken;
}

RecordLine UnplacedRecordLine(uint32_t recordNo, const RegisterEntryV3& entry) {
  RecordLine line;
  AppendRightAligned(line, recordNo + 1, 6);
  line.Append(") ");
  line.Append(DateText(entry.EntryDate));
  line.Append("  ");
  AppendDescriptionAndCategory(line, entry);
  line.Append(1, ' ');
  AppendAmount(line, entry.Amount);
  return line;
}

RecordLine UnlistedRecordLine(const RegisterEntryV3& entry) {
  RecordLine line;
  line.Append("  ");
  line.Append(DateText(entry.EntryDate));
  line.Append("  ");
  AppendDescriptionAndCategory(line, entry);
  const char status[3] = {' ', kStatusCharacter, ' '};
  line.Append(std::string_view(status, 3));
  AppendAmount(line, entry.Amount);
  return line;
}

void LogNotInAccountList(const std::string& name) {
  LogMessage("\r\nFile: " + name + " was not converted since it was not in the ACCOUNTS.FIL",
             kLogError);
  LogMessage("Converting its contents in ASCII", kLogComment);
}

}  // namespace tb
