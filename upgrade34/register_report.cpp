#include "upgrade34/register_report.h"

#include <algorithm>
#include <array>
#include <span>

#include "tui/dates.h"
#include "tui/dates_text_cache.h"
#include "tui/numbers.h"
#include "tui/numbers_digit_pairs.h"
#include "upgrade34/conversion_log.h"

namespace tb {
namespace {

constexpr int kDayMonthNameYear = 2;
constexpr char kStatusCharacter = ' ';
constexpr int kAmountWidth = 10;
constexpr int kAmountDecimals = 2;
constexpr size_t kRecordNumberWidth = 6;
constexpr size_t kMaxRecordNumber = 10;  // digits of a uint32
constexpr size_t kDescription = sizeof(RegisterEntryV3::Description.chars);
constexpr size_t kCategory = 8;  // " ggg:iii"

// The longest line and every part's scratch fit the line's buffer, so no part checks its room.
static_assert(kMaxRecordNumber + 2 + kDateText + 2 + kDescription + kCategory + 1 +
                  kMaxAmountText <=
              RecordLine::kCapacity);

template <size_t N>
char* PutLiteral(char* at, const char (&literal)[N]) {
  std::copy_n(literal, N - 1, at);  // a fixed count: stores, not a call
  return at + N - 1;
}

// `value` right-aligned in kRecordNumberWidth characters, or in as many as its digits need.
char* PutRecordNumber(char* at, uint32_t value) {
  size_t length = kRecordNumberWidth;
  for (uint32_t rest = value / 1000000; rest != 0; rest /= 10) ++length;
  std::fill_n(at, kRecordNumberWidth, ' ');  // a fixed count: stores, not a call
  char* const end = at + length;
  char* digits = end;
  for (; value >= 100; value /= 100) digits = PutDigitPairBefore(digits, value % 100);
  if (value >= 10) {
    PutDigitPairBefore(digits, value);
  } else {
    digits[-1] = static_cast<char>('0' + value);
  }
  return end;
}

// The lines name the dates of a year or two.
constinit DateTextCache dateTexts(kDayMonthNameYear);

char* PutDate(char* at, const DateRec& date) {
  dateTexts.FormatTo(std::span<char, kDateText>(at, kDateText), date);
  return at + kDateText;
}

// For each number 0 to 255: " ggg", a blank and the group right-aligned in 3, and ":iii", a colon
// and the item in 3 digits.
struct CategoryTexts {
  std::array<std::array<char, 4>, 256> group;
  std::array<std::array<char, 4>, 256> item;
};
constexpr CategoryTexts kCategoryTexts = [] {
  CategoryTexts t{};
  for (int n = 0; n < 256; ++n) {
    const char hundreds = static_cast<char>('0' + n / 100);
    const char tens = static_cast<char>('0' + n / 10 % 10);
    const char units = static_cast<char>('0' + n % 10);
    t.group[n] = {' ', n >= 100 ? hundreds : ' ', n >= 10 ? tens : ' ', units};
    t.item[n] = {':', hundreds, tens, units};
  }
  return t;
}();

// Description, a blank, group right-aligned in 3, ":", item in 3 digits. The description is
// copied at its full size (a fixed count: stores, not a call), what follows its length
// overwritten by the category.
char* PutDescriptionAndCategory(char* at, const RegisterEntryV3& entry) {
  std::copy_n(entry.Description.chars.data(), kDescription, at);
  at += entry.Description.View().size();
  std::copy_n(kCategoryTexts.group[entry.GroupNo].data(), 4, at);
  std::copy_n(kCategoryTexts.item[entry.ItemNo].data(), 4, at + 4);
  return at + kCategory;
}

char* PutAmount(char* at, const Real6& value) {
  return at + FormatAmountTo(std::span<char, kMaxAmountText>(at, kMaxAmountText), value, true,
                             kAmountWidth, kAmountDecimals, AmountSymbols{'.', ','});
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

RecordLine UnplacedRecordLine(uint32_t recordNo, const RegisterEntryV3& entry) {
  RecordLine line;
  line.AppendFitting([&](char* at) {
    at = PutRecordNumber(at, recordNo + 1);
    at = PutLiteral(at, ") ");
    at = PutDate(at, entry.EntryDate);
    at = PutLiteral(at, "  ");
    at = PutDescriptionAndCategory(at, entry);
    *at++ = ' ';
    return PutAmount(at, entry.Amount);
  });
  return line;
}

RecordLine UnlistedRecordLine(const RegisterEntryV3& entry) {
  RecordLine line;
  line.AppendFitting([&](char* at) {
    at = PutLiteral(at, "  ");
    at = PutDate(at, entry.EntryDate);
    at = PutLiteral(at, "  ");
    at = PutDescriptionAndCategory(at, entry);
    at[0] = ' ';
    at[1] = kStatusCharacter;
    at[2] = ' ';
    return PutAmount(at + 3, entry.Amount);
  });
  return line;
}

void LogNotInAccountList(const std::string& name) {
  LogMessage("\r\nFile: " + name + " was not converted since it was not in the ACCOUNTS.FIL",
             kLogError);
  LogMessage("Converting its contents in ASCII", kLogComment);
}

}  // namespace tb
