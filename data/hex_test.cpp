/*
 * Checks both directions of the hexadecimal conversion, including that refused text leaves the
 * output unchanged.
 */
#include "data/hex.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace tb {
namespace {

TEST(HexTest, WritesUpperCaseDigitsWithTheSeparatorBetweenBytes) {
  const uint8_t bytes[] = {0x84, 0x00, 0x0A, 0xFF};
  EXPECT_EQ(HexText(bytes, sizeof bytes), "84000AFF");
  EXPECT_EQ(HexText(bytes, sizeof bytes, " "), "84 00 0A FF");
  EXPECT_EQ(HexText(bytes, 0, " "), "");
}

TEST(HexTest, ReadsBackOnlyTheWholeUpperCaseText) {
  std::array<uint8_t, 3> bytes{1, 2, 3};
  ASSERT_TRUE(ReadHexText("A0FF07", bytes.data(), bytes.size()));
  EXPECT_EQ(bytes, (std::array<uint8_t, 3>{0xA0, 0xFF, 0x07}));
  // The first two and the one with a space have 5 or 7 characters and fail on length; the
  // lower-case text and the G fail on a digit.
  for (std::string_view bad : {"A0FF0", "A0FF070", "a0ff07", "A0 FF07", "A0FG07"}) {
    EXPECT_FALSE(ReadHexText(bad, bytes.data(), bytes.size())) << bad;
    EXPECT_EQ(bytes, (std::array<uint8_t, 3>{0xA0, 0xFF, 0x07})) << bad;
  }
}

}  // namespace
}  // namespace tb
