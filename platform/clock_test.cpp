/*
 * Checks the virtual clock against dates written out in full, and the host clock against
 * localtime_r.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

class VirtualClockTest : public ::testing::Test {
 protected:
  // The choice of clock is shared by the whole process, so a test must not leave the virtual one
  // on for the next.
  ~VirtualClockTest() override { UseHostClock(); }
};

std::string Text(const DateTime& t) {
  char text[64];
  snprintf(text, sizeof text, "%04d-%02d-%02d w%d %02d:%02d:%02d.%02d", t.year, t.month, t.day,
           t.weekday, t.hour, t.minute, t.second, t.hundredths);
  return text;
}

TEST_F(VirtualClockTest, StartsWhereToldAndMovesOnlyByDelay) {
  UseVirtualClock(DateTime{1989, 1, 5, 0, 17, 7, 0, 0});
  EXPECT_TRUE(VirtualClockActive());
  EXPECT_EQ(Text(Now()), "1989-01-05 w4 17:07:00.00");  // a Thursday, whatever was given
  EXPECT_EQ(Text(Now()), "1989-01-05 w4 17:07:00.00");
  // 600 + 300 ms add up to 900, which reads as 90 hundredths.
  Delay(600);
  Delay(300);
  EXPECT_EQ(Text(Now()), "1989-01-05 w4 17:07:00.90");
}

TEST_F(VirtualClockTest, DelaysRunAcrossMonthsYearsAndLeapDays) {
  // In 1992 the half second reaches 29 February and the full day 1 March. 1900 has no leap day,
  // being divisible by 100 but not by 400; 2000 has one.
  struct Case {
    DateTime start;
    uint32_t delay;
    const char* after;
  } cases[] = {
      {{1992, 2, 28, 0, 23, 59, 59, 50}, 86'400'500, "1992-03-01 w0 00:00:00.00"},
      {{1991, 12, 31, 0, 23, 59, 59, 99}, 10, "1992-01-01 w3 00:00:00.00"},
      {{1900, 2, 28, 0, 12, 0, 0, 0}, 86'400'000, "1900-03-01 w4 12:00:00.00"},
      {{2000, 2, 28, 0, 12, 0, 0, 0}, 86'400'000, "2000-02-29 w2 12:00:00.00"},
  };
  for (const Case& c : cases) {
    UseVirtualClock(c.start);
    Delay(c.delay);
    EXPECT_EQ(Text(Now()), c.after);
  }
}

TEST(HostClockTest, ReadsTheHostsLocalTime) {
  UseHostClock();
  EXPECT_FALSE(VirtualClockActive());
  // Taken before Now(), so the two readings can differ by the moment between them.
  const time_t before = time(nullptr);
  const DateTime now = Now();
  tm local{};
  localtime_r(&before, &local);
  EXPECT_EQ(now.year, local.tm_year + 1900);  // wrong only in the second a year turns
  EXPECT_GE(now.hundredths, 0);
  EXPECT_LE(now.hundredths, 99);
  EXPECT_EQ(now.weekday >= 0 && now.weekday <= 6, true);
}

}  // namespace
}  // namespace tb
