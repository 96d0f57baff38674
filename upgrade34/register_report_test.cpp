#include "upgrade34/register_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace tb
