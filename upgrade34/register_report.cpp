#include "upgrade34/register_report.h"

#include "tui/dates.h"
#include "tui/numbers.h"
#include "upgrade34/conversion_log.h"

namespace tb {
namespace {

constexpr int kDayMonthNameYear = 2;
constexpr char kStatusCharacter = ' ';

std::string RightAligned(uint32_t value, size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

std::string Amount(const Real6& value) {
  return FormatAmount(value, true, 10, 2, AmountSymbols{'.', ','});
}

// Description, then group right-aligned in 3, ":", item in 3 digits.
std::string DescriptionAndCategory(const RegisterEntryV3& entry) {
  return std::string(entry.Description.View()) + " " + RightAligned(entry.GroupNo, 3) + ":" +
         FormatInt(entry.ItemNo, '0', 3);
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

std::string UnplacedRecordLine(uint32_t recordNo, const RegisterEntryV3& entry) {
  return RightAligned(recordNo + 1, 6) + ") " + FormatDate(entry.EntryDate, kDayMonthNameYear) +
         "  " + DescriptionAndCategory(entry) + " " + Amount(entry.Amount);
}

std::string UnlistedRecordLine(const RegisterEntryV3& entry) {
  return "  " + FormatDate(entry.EntryDate, kDayMonthNameYear) + "  " +
         DescriptionAndCategory(entry) + " " + kStatusCharacter + " " + Amount(entry.Amount);
}

void LogNotInAccountList(const std::string& name) {
  LogMessage("\r\nFile: " + name + " was not converted since it was not in the ACCOUNTS.FIL",
             kLogError);
  LogMessage("Converting its contents in ASCII", kLogComment);
}

}  // namespace tb
