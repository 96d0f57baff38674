/*
 * Checks the two report lines for register records that are not carried over, first against lines
 * written out by hand, then against 20,000 generated records. For the generated ones the expected
 * line is joined from the general formatters, so the in-place writing is compared with a separate,
 * simpler construction.
 */
#include "upgrade34/register_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tui/dates.h"
#include "tui/numbers.h"
#include "upgrade34/upgrade34_test_support.h"

namespace tb {
namespace {

struct Case {
  uint32_t recordNo;
  RegisterEntryV3 entry;
  std::string unplaced;
  std::string unlisted;
};

TEST(RegisterReportTest, LaysOutTheLinesOfRecordsNotCarried) {
  const std::string longest(35, 'D');
  // An amount that needs more than ten characters turns into "Overflow" padded to ten: 999,999.99
  // just fits, 1,234,567.12 would take twelve. Record 999999 prints as 1000000 and pushes the line
  // one column to the right.
  const std::vector<Case> cases = {
      {0, Entry(Date(1989, 3, 5), "Rent", 3, 1, -1234.5),
       "     1) 05/Mar/89  Rent   3:001  -1,234.50", "  05/Mar/89  Rent   3:001    -1,234.50"},
      {999999, Entry(Date(2000, 12, 31), "", 255, 255, 999999.99),
       "1000000) 31/Dec/00   255:255 999,999.99", "  31/Dec/00   255:255   999,999.99"},
      {UINT32_MAX - 1, Entry(Date(-5, 0, 200), longest, 0, 0, 1234567.12),
       "4294967295) **/***/-5  " + longest + "   0:000 Overflow  ",
       "  **/***/-5  " + longest + "   0:000   Overflow  "},
      {41, Entry(Date(1990, 13, 1), "x", 12, 7, 0.125), "    42) 01/***/90  x  12:007       0.13",
       "  01/***/90  x  12:007         0.13"},
      {7, Entry(Date(1991, 6, 9), "Far", 1, 2, 1e12), "     8) 09/Jun/91  Far   1:002 Overflow  ",
       "  09/Jun/91  Far   1:002   Overflow  "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(UnplacedRecordLine(c.recordNo, c.entry)), c.unplaced);
    EXPECT_EQ(std::string(UnlistedRecordLine(c.entry)), c.unlisted);
  }
}

// The lines put together from the formatters they are made of, as a reference for the in-place
// writing: every width of record number, group and item, description lengths past the field's
// 35 (clamped), and dates and amounts of every kind.
std::string Padded(std::string text, size_t width, char fill) {
  // A text already at the width comes back whole, which also keeps the unsigned subtraction from
  // wrapping.
  return text.size() >= width ? text : std::string(width - text.size(), fill) + text;
}

std::string ReferenceTail(const RegisterEntryV3& e) {
  return FormatDate(e.EntryDate, 2) + "  " + std::string(e.Description.View()) + " " +
         Padded(std::to_string(e.GroupNo), 3, ' ') + ":" + Padded(std::to_string(e.ItemNo), 3, '0');
}

std::string ReferenceAmount(const RegisterEntryV3& e) {
  return FormatAmount(e.Amount, true, 10, 2, AmountSymbols{'.', ','});
}

TEST(RegisterReportTest, WritesWhatItsFormattersGiveForGeneratedRecords) {
  std::mt19937 random(1989);
  auto pick = [&](uint32_t low, uint32_t high) {
    return std::uniform_int_distribution<uint32_t>(low, high)(random);
  };
  for (int i = 0; i < 20000; ++i) {
    // Half the numbers stay small so that the padded widths turn up often. The upper bound leaves
    // room for the one added when the line is written.
    const uint32_t recordNo = pick(0, 1) == 0 ? pick(0, 2'000'000) : pick(0, UINT32_MAX - 1);
    // Months 0 and 13, days past 31 and negative years are wanted here, as are amounts too wide
    // for the column.
    RegisterEntryV3 e = Entry(
        Date(static_cast<int>(pick(0, 2200)) - 100, pick(0, 14), pick(0, 120)),
        std::string(pick(0, 35), static_cast<char>('a' + i % 26)),
        static_cast<uint8_t>(pick(0, 255)), static_cast<uint8_t>(pick(0, 255)),
        (static_cast<double>(pick(0, 400'000'000)) - 200'000'000) / std::pow(10.0, pick(0, 4)));
    // A stored length past 35 must print just the 35 characters the field holds.
    if (i % 50 == 0) e.Description.length = static_cast<uint8_t>(pick(36, 255));
    const std::string unplaced = Padded(std::to_string(uint64_t{recordNo} + 1), 6, ' ') + ") " +
                                 ReferenceTail(e) + " " + ReferenceAmount(e);
    // The three blanks are the separator, the status character and another separator.
    const std::string unlisted = "  " + ReferenceTail(e) + "   " + ReferenceAmount(e);
    ASSERT_EQ(std::string(UnplacedRecordLine(recordNo, e)), unplaced);
    ASSERT_EQ(std::string(UnlistedRecordLine(e)), unlisted);
  }
}

}  // namespace
}  // namespace tb
