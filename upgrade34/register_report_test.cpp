#include "upgrade34/register_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/real6.h"

namespace tb {
namespace {

RegisterEntryV3 Entry(DateRec date, std::string_view description, uint8_t group, uint8_t item,
                      Real6 amount) {
  RegisterEntryV3 e;
  e.EntryDate = date;
  e.Description.Assign(description);
  e.GroupNo = group;
  e.ItemNo = item;
  e.Amount = amount;
  return e;
}

struct Case {
  uint32_t recordNo;
  RegisterEntryV3 entry;
  std::string unplaced;
  std::string unlisted;
};

TEST(RegisterReportTest, LaysOutTheLinesOfRecordsNotCarried) {
  const std::string longest(35, 'D');
  const std::vector<Case> cases = {
      {0, Entry({1989, 3, 5, 0}, "Rent", 3, 1, Real6::FromDouble(-1234.5)),
       "     1) 05/Mar/89  Rent   3:001  -1,234.50", "  05/Mar/89  Rent   3:001    -1,234.50"},
      {999999, Entry({2000, 12, 31, 0}, "", 255, 255, Real6::FromDouble(999999.99)),
       "1000000) 31/Dec/00   255:255 999,999.99", "  31/Dec/00   255:255   999,999.99"},
      {UINT32_MAX - 1, Entry({-5, 0, 200, 0}, longest, 0, 0, Real6::FromDouble(1234567.12)),
       "4294967295) **/***/-5  " + longest + "   0:000 Overflow  ",
       "  **/***/-5  " + longest + "   0:000   Overflow  "},
      {41, Entry({1990, 13, 1, 0}, "x", 12, 7, Real6::FromDouble(0.125)),
       "    42) 01/***/90  x  12:007       0.13", "  01/***/90  x  12:007         0.13"},
      {7, Entry({1991, 6, 9, 0}, "Far", 1, 2, Real6::FromDouble(1e12)),
       "     8) 09/Jun/91  Far   1:002 Overflow  ", "  09/Jun/91  Far   1:002   Overflow  "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(UnplacedRecordLine(c.recordNo, c.entry)), c.unplaced);
    EXPECT_EQ(std::string(UnlistedRecordLine(c.entry)), c.unlisted);
  }
}

}  // namespace
}  // namespace tb
