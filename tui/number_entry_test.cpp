#include "tui/number_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "data/exact_real6_for_tests.h"
#include "platform/cp437.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_backend.h"
#include "tui/input_test_support.h"

namespace tb {
namespace {

constexpr int kColumn = 10;
constexpr int kRow = 5;

class NumberEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartInputLibraryForTest(printDirectory_);
    SetUIColours(0x03, 0x0C, 0x04, 0x8F, 0x02, 0x05, 0x70, 0x74, false);
  }

  Real6 Enter(const Real6& start, const std::string& keys, bool amountMode = true) {
    GotoWindowXY(kColumn, kRow);
    PushKeys(keys);
    Real6 value = start;
    EnterNumber(value, amountMode);
    return value;
  }

  // The number field and the indicator after it, as shown at key wait `i`.
  static std::string Shown(size_t i, int width = 13) {
    return RowAt(KeyWaits().at(i), kRow, kColumn, kColumn + width + 1);
  }

  TempDir printDirectory_;
};

Real6 Amount(double value) { return Real6::FromDouble(value); }

TEST_F(NumberEntryTest, FieldShowsOnlyTheDecimalsTyped) {
  EXPECT_EQ(Enter(Amount(7), "12.5\r"), Amount(12.5));
  ASSERT_EQ(KeyWaits().size(), 5u);
  EXPECT_EQ(Shown(0), "         7.00  ");
  EXPECT_EQ(Shown(1), "            1  ");
  EXPECT_EQ(Shown(2), "           12  ");
  EXPECT_EQ(Shown(3), "          12.  ");
  EXPECT_EQ(Shown(4), "         12.5  ");
  EXPECT_EQ(KeyWaits()[4].column, kColumn + 12);  // on the field's last cell
  EXPECT_EQ(AttrAt(kColumn, kRow), 0x70);
  EXPECT_EQ(AttrAt(kColumn + 13, kRow), 0x03);  // the indicator in the normal colour
  EXPECT_EQ(Keys().LastKey, kKeyEnter);
  EXPECT_TRUE(RecordedTones().empty());
}

TEST_F(NumberEntryTest, RefusedKeysSoundAndChangeNothing) {
  struct Case {
    std::string typed;  // accepted
    std::string refused;
  };
  const Case cases[] = {
      {"12.34", "5"},          // a third decimal
      {"1.2", "."},            // a second point
      {"1234567890123", "4"},  // a fourteenth character
      {"1", "\x10"},           // Ctrl+P outside the calculator
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed + c.refused);
    StartInputLibraryForTest(printDirectory_);
    const Real6 typed = *ReadEntryNumber(c.typed);
    EXPECT_EQ(Enter(Real6{}, c.typed + c.refused + "\r"), typed);
    const size_t before = c.typed.size();
    EXPECT_EQ(Shown(before + 1), Shown(before));
    ASSERT_EQ(RecordedTones().size(), 1u);
    EXPECT_EQ(RecordedTones()[0].frequencyHz, 100u);
    EXPECT_EQ(RecordedTones()[0].durationMs, 100u);
  }
}

TEST_F(NumberEntryTest, FirstKeyDecidesWhetherAnEntryStarts) {
  // Not a number key: back at once, the key left for the caller.
  EXPECT_EQ(Enter(Amount(5), "x"), Amount(5));
  EXPECT_EQ(Keys().LastKey, 'x');
  // In whole-number mode not even a point.
  EXPECT_EQ(Enter(Amount(1989), ".", false), Amount(1989));
  EXPECT_EQ(Keys().LastKey, '.');
  EXPECT_EQ(Shown(1, 5), " 1989  ");
  // Backspace and Del start from the value; a digit from an empty text.
  EXPECT_EQ(Enter(Amount(1234.5), "\b\r"), Amount(1234.5));
  EXPECT_EQ(Shown(3), "      1,234.5  ");
  EXPECT_EQ(Enter(Amount(1234.5), std::string("\0\x53", 2) + "9\r"), Amount(1234.59));
  EXPECT_EQ(Enter(Amount(1234.5), "9\r"), Amount(9));
  EXPECT_TRUE(RecordedTones().empty());
}

TEST_F(NumberEntryTest, EmptiedEntryKeepsTheValueAndToneWhenNothingIsLeft) {
  EXPECT_EQ(Enter(Amount(1.5), "\b\b\b\b\b\r"), Amount(1.5));
  EXPECT_EQ(ToneFrequencies(), std::vector<uint32_t>{100});
  EXPECT_EQ(Shown(5), "            0  ");
}

TEST_F(NumberEntryTest, RTakesARegisterOutsideTheCalculator) {
  CalculatorUnit().CalcRegisters[3] = Amount(42.5);
  EXPECT_EQ(Enter(Real6{}, "R3\r"), Amount(42.5));
  ASSERT_EQ(KeyWaits().size(), 3u);
  // While the registers were shown: their window below the calculator's corner (25, 8).
  const KeyWait& shown = KeyWaits()[1];
  EXPECT_EQ(RowAt(shown, 13, 26, 41), " 3         42.50");
  EXPECT_EQ(RowAt(shown, 9, 25, 42), Cp437("╒══» registers «═╕"));
  EXPECT_EQ(RowAt(shown, 20, 25, 42), Cp437("╘ Press Reg Numb ╛"));
  // Hidden again, with the 500 Hz acknowledgement.
  EXPECT_EQ(RowText(13, 25, 42), std::string(18, ' '));
  EXPECT_EQ(ToneFrequencies(), std::vector<uint32_t>{500});
  EXPECT_EQ(Shown(2), "        42.50  ");
}

TEST(ReadEntryNumberTest, ReadsEntryTextsToTheNearestReal6) {
  using testing::BigUint;
  using testing::NearestReal6;
  struct Case {
    const char* text;
    bool negative;
    uint64_t digits;
    int decimals;
  };
  const Case cases[] = {
      {"0.1", false, 1, 1},
      {"12.", false, 12, 0},
      {".05", false, 5, 2},
      {"-3", true, 3, 0},
      {"9999999999999", false, 9999999999999, 0},
      {"99999999999.9", false, 999999999999, 1},
      {"1234567890.12", false, 123456789012, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadEntryNumber(c.text),
              NearestReal6(c.negative, BigUint(c.digits), BigUint::PowerOfTen(c.decimals), 0));
  }
  for (const char* bad : {"", "-", ".", "1.2.3", "1-", "Overf", "1 2"}) {
    EXPECT_FALSE(ReadEntryNumber(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace tb
