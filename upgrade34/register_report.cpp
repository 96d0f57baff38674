#include "upgrade34/register_report.h"

#include <algorithm>
#include <array>

#include "tui/dates.h"
#include "tui/numbers.h"
#include "upgrade34/conversion_log.h"

namespace tb {
namespace {

constexpr int kDayMonthNameYear = 2;
constexpr char kStatusCharacter = ' ';
constexpr int kAmountWidth = 10;
constexpr int kAmountDecimals = 2;
constexpr size_t kRecordNumberWidth = 6;
constexpr size_t kMaxRecordNumber = 10;  // digits of a uint32

// `value` right-aligned in kRecordNumberWidth characters, or in as many as its digits need, at
// `out`; returns the count written.
size_t WriteRecordNumber(std::span<char, kMaxRecordNumber> out, uint32_t value) {
  size_t length = 1;
  for (uint32_t rest = value; rest >= 10; rest /= 10) ++length;
  std::fill_n(out.data(), kRecordNumberWidth, ' ');  // a fixed count: stores, not a call
  const size_t end = std::max(length, kRecordNumberWidth);
  char* at = out.data() + end;
  do {
    *--at = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return end;
}

// Description, a blank, group right-aligned in 3, ":", item in 3 digits.
void AppendDescriptionAndCategory(RecordLine& line, const RegisterEntryV3& entry) {
  line.Append(entry.Description.View());
  line.AppendField<8>([&](std::span<char, 8> out) {
    const uint8_t group = entry.GroupNo;
    const uint8_t item = entry.ItemNo;
    out[0] = ' ';
    out[1] = group >= 100 ? static_cast<char>('0' + group / 100) : ' ';
    out[2] = group >= 10 ? static_cast<char>('0' + group / 10 % 10) : ' ';
    out[3] = static_cast<char>('0' + group % 10);
    out[4] = ':';
    out[5] = static_cast<char>('0' + item / 100);
    out[6] = static_cast<char>('0' + item / 10 % 10);
    out[7] = static_cast<char>('0' + item % 10);
    return out.size();
  });
}

void AppendDate(RecordLine& line, const DateRec& date) {
  line.AppendField<kDateText>([&](std::span<char, kDateText> out) {
    FormatDateTo(out, date, kDayMonthNameYear);
    return out.size();
  });
}

void AppendAmount(RecordLine& line, const Real6& value) {
  line.AppendField<kMaxAmountText>([&](std::span<char, kMaxAmountText> out) {
    return FormatAmountTo(out, value, true, kAmountWidth, kAmountDecimals, AmountSymbols{'.', ','});
  });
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

RecordLine UnplacedRecordLine(uint32_t recordNo, const RegisterEntryV3& entry) {
  RecordLine line;
  line.AppendField<kMaxRecordNumber>(
      [&](std::span<char, kMaxRecordNumber> out) { return WriteRecordNumber(out, recordNo + 1); });
  line.AppendLiteral(") ");
  AppendDate(line, entry.EntryDate);
  line.AppendLiteral("  ");
  AppendDescriptionAndCategory(line, entry);
  line.Append(' ');
  AppendAmount(line, entry.Amount);
  return line;
}

RecordLine UnlistedRecordLine(const RegisterEntryV3& entry) {
  RecordLine line;
  line.AppendLiteral("  ");
  AppendDate(line, entry.EntryDate);
  line.AppendLiteral("  ");
  AppendDescriptionAndCategory(line, entry);
  line.Append(' ');
  line.Append(kStatusCharacter);
  line.Append(' ');
  AppendAmount(line, entry.Amount);
  return line;
}

void LogNotInAccountList(const std::string& name) {
  LogMessage("\r\nFile: " + name + " was not converted since it was not in the ACCOUNTS.FIL",
             kLogError);
  LogMessage("Converting its contents in ASCII", kLogComment);
}

}  // namespace tb
