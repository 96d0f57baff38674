#include "tui/dates_text_cache.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tb {
namespace {

// The date of all zeros first (as an empty slot's key would be), then dates drawn from a few years
// (each slot taken by the same day of several years in turn) and from anywhere, with the weekday
// changing under the same day: the cache gives FormatDate's text for each, in every style.
TEST(DateTextCacheTest, GivesWhatFormattingGives) {
  std::mt19937 random(31);
  for (int style = -1; style <= 3; ++style) {
    DateTextCache cache(style);
    for (int i = 0; i < 50000; ++i) {
      DateRec date;
      if (i == 0) {
        std::array<char, kDateText> text;
        cache.FormatTo(text, date);
        ASSERT_EQ(std::string(text.data(), text.size()), FormatDate(date, style)) << style;
        continue;
      }
      const bool nearby = random() % 4 != 0;
      date.Year = static_cast<int16_t>(nearby ? 1988 + random() % 4 : random());
      date.Month = static_cast<uint8_t>(nearby ? 1 + random() % 12 : random());
      date.Day = static_cast<uint8_t>(nearby ? 1 + random() % 31 : random());
      date.Weekday = static_cast<uint8_t>(random() % 7);
      std::array<char, kDateText> text;
      cache.FormatTo(text, date);
      ASSERT_EQ(std::string(text.data(), text.size()), FormatDate(date, style))
          << date.Year << "-" << int(date.Month) << "-" << int(date.Day) << " style " << style;
    }
  }
}

}  // namespace
}  // namespace tb
