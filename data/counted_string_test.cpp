/*
 * Checks the two counted-string guarantees, cutting on Assign and clamping on read, and the byte
 * layout of DateRec. The read tests copy raw bytes over the objects, as a file read would.
 */
#include "data/counted_string.h"

#include <gtest/gtest.h>

#include <cstring>

#include "data/date_rec.h"

namespace tb {
namespace {

TEST(CountedString, AssignTruncatesToCapacityAndKeepsTheTail) {
  CountedString<20> field;
  field.Assign("abcdefghijklmnopqrstuvwxy");  // 25 characters
  EXPECT_EQ(field.length, 20);
  EXPECT_EQ(field.View(), "abcdefghijklmnopqrst");
  field.Assign("XY");
  EXPECT_EQ(field.length, 2);
  EXPECT_EQ(field.Str(), "XY");
  EXPECT_EQ(std::string(field.chars.data(), 20), "XYcdefghijklmnopqrst");  // tail untouched
  field.Assign("");
  EXPECT_EQ(field.Length(), 0);
}

TEST(CountedString, StoredLengthAboveCapacityIsClampedOnRead) {
  // A 6-byte field (capacity 5) whose length byte says 255, followed in the record by more data.
  const uint8_t record[] = {255, 'H', 'e', 'l', 'l', 'o', 'X', 'X', 'X'};
  // Only the first 6 of the 9 bytes are copied, so an X in the view would mean a read past the
  // field.
  CountedString<5> field;
  static_assert(sizeof field == 6);
  std::memcpy(&field, record, sizeof field);
  EXPECT_EQ(field.Length(), 5);
  EXPECT_EQ(field.View(), "Hello");
  CountedString<3> copy;
  copy.Assign(field.View());
  EXPECT_EQ(copy.Str(), "Hel");
}

TEST(DateRec, ReadsTheFiveBytesOfAFile) {
  // The year is stored low byte first: 0xC5 + 0x07 * 256 = 197 + 1792 = 1989.
  const uint8_t bytes[] = {0xC5, 0x07, 0x0C, 0x1F, 0x06};
  DateRec date;
  std::memcpy(&date, bytes, sizeof date);
  EXPECT_EQ(date.Year, 1989);
  EXPECT_EQ(date.Month, 12);
  EXPECT_EQ(date.Day, 31);
  EXPECT_EQ(date.Weekday, 6);
}

}  // namespace
}  // namespace tb
