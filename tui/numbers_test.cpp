/*
 * Checks the number formatting against exact texts, so padding and length count as much as the
 * digits. The table tests run each row through one call, print the inputs of a row that differs
 * and go on with the next. Amounts start as doubles and are converted to Real6 before the call.
 */
#include "tui/numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/real6.h"

namespace tb {
namespace {

TEST(FormatIntTest, RightAlignsWithTheFillOrGivesAsterisks) {
  struct Case {
    int16_t value;
    char fill;
    int width;
    std::string text;
  };
  // The fill goes before the minus sign: -5 with '0' in width 3 is one fill character, then "-5".
  // Without a fill the width is ignored, so -32768 keeps its six characters at width 1.
  const std::vector<Case> cases = {
      {7, '0', 2, "07"},
      {5, ' ', 3, "  5"},
      {123, '0', 2, "**"},
      {123, '0', 3, "123"},
      {5, '\0', 3, "5"},  // no fill: the bare number
      {-42, ' ', 5, "  -42"},
      {-5, '0', 3, "0-5"},
      {-32768, '\0', 1, "-32768"},
      {5, ' ', 0, std::string(14, ' ') + "5"},  // width outside 1 to 15 counts as 15
      {5, ' ', 16, std::string(14, ' ') + "5"},
      {-32768, '*', 15, "*********-32768"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatInt(c.value, c.fill, c.width), c.text)
        << c.value << " fill " << int(c.fill) << " width " << c.width;
  }
}

TEST(FormatAmountTest, GroupsRoundsAndOverflows) {
  struct Case {
    double value;
    bool group;
    int width;
    int decimals;
    std::string text;
  };
  // Near the limits one character decides: -12345678.5 needs 13 for "12,345,678.50" and a 14th for
  // the sign. Rounding can add a digit as well: 999.999 becomes 1000.00, which fits width 7
  // because no separator may take the first position. 0.125 and 2.5 are exact in binary, so those
  // rows meet true halves.
  const std::vector<Case> cases = {
      {1234567.891, true, 13, 2, " 1,234,567.89"},
      {1234.56, true, 7, 2, "1234.56"},  // the separator's place would be the first position
      {-1234567.5, true, 13, 2, "-1,234,567.50"},
      {123456789.12, true, 13, 2, "Overflow     "},
      {12345, true, 5, 0, "12345"},
      {1989, true, 5, 0, " 1989"},
      {1234567, true, 9, 0, " 123,4567"},       // with no decimals the last group has four digits
      {1234567.12, true, 10, 2, "Overflow  "},  // the leading digit has no room
      {-12345678.5, true, 13, 2, "Overflow     "},  // the minus sign has no room
      {-1234.5, true, 8, 2, "Overflow"},
      {123456, true, 4, 0, "Over"},
      {1, true, 20, 2, "Overflow"},
      {1, true, 0, 0, "Overflow"},
      {1, true, 5, 5, "Overflow"},
      {1, true, 5, -1, "Overflow"},
      {0, true, 6, 2, "  0.00"},
      {0.5, true, 4, 2, "0.50"},
      {-0.001, true, 6, 2, "  0.00"},  // no minus sign in front of a zero
      {0.125, true, 6, 2, "  0.13"},   // halves away from zero
      {-0.125, true, 6, 2, " -0.13"},
      {2.5, true, 3, 0, "  3"},
      {999.999, true, 7, 2, "1000.00"},
      {1e20, true, 15, 2, "Overflow       "},
      {1e-30, true, 6, 2, "  0.00"},
      {1234567.891, false, 13, 2, "   1234567.89"},
      {1234567.891, false, 9, 2, "Overflow "},
      {-7, false, 3, 0, " -7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatAmount(Real6::FromDouble(c.value), c.group, c.width, c.decimals), c.text)
        << c.value << " width " << c.width << " decimals " << c.decimals;
  }
}

TEST(FormatAmountTest, TakesTheConfiguredDecimalPointAndSeparator) {
  const AmountSymbols european{',', '.'};
  EXPECT_EQ(FormatAmount(Real6::FromDouble(1234567.891), true, 13, 2, european), " 1.234.567,89");
  EXPECT_EQ(FormatAmount(Real6::FromDouble(1234567), true, 9, 0, european), " 123.4567");
  EXPECT_EQ(FormatAmount(Real6::FromDouble(-0.5), false, 6, 2, european), " -0,50");
  // Leaving the symbols out must give the same text as passing the defaults.
  EXPECT_EQ(FormatAmount(Real6::FromDouble(1234.5), true, 10, 2, AmountSymbols{}),
            FormatAmount(Real6::FromDouble(1234.5), true, 10, 2));
}

// Only the space character counts as a blank; a tab stays.
TEST(StripBlanksTest, RemovesEveryBlank) {
  EXPECT_EQ(StripBlanks("  1,234 .5  "), "1,234.5");
  EXPECT_EQ(StripBlanks("   "), "");
  EXPECT_EQ(StripBlanks("a\tb"), "a\tb");
}

}  // namespace
}  // namespace tb
